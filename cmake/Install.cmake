# ---- Install and package: the binary in bin/, the assets in share/crayvelle/assets (found from
# the binary, see ResolveAssetsDir), the launcher, icons and AppStream metainfo where desktops look.
if(TARGET crayvelle)
  include(GNUInstallDirs)
  set(CRAYVELLE_APP_ID org.crayvelle.Crayvelle)
  install(TARGETS crayvelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crayvelle/assets PATTERN ART.md EXCLUDE)
  # The launcher names the installed program by its full path, found when the install runs (a
  # package's prefix is known only then): the menu starts it whether or not its folder is on PATH.
  install(CODE "
    set(CRAYVELLE_LAUNCHER_SOURCE \"${CMAKE_SOURCE_DIR}/packaging/${CRAYVELLE_APP_ID}.desktop\")
    set(CRAYVELLE_LAUNCHER_COPY \"${CMAKE_BINARY_DIR}/launcher/${CRAYVELLE_APP_ID}.desktop\")
    set(CRAYVELLE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(CRAYVELLE_APPLICATIONS_DIR \"${CMAKE_INSTALL_DATADIR}/applications\")")
  install(SCRIPT cmake/InstallLauncher.cmake)
  install(FILES packaging/${CRAYVELLE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 48 64 128 256)
    install(FILES assets/ui/app_icon_${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${CRAYVELLE_APP_ID}.png)
  endforeach()

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME crayvelle)
  set(CPACK_PACKAGE_VERSION 0.1.0)
  set(CPACK_PACKAGE_CONTACT "Crayvelle developers <crayvelle@localhost>")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Colouring book and free painting for young children")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  # The libraries the program links, found by dpkg-shlibdeps, become the package's dependencies,
  # so `apt install ./crayvelle_*.deb` brings them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Printing hands the picture to CUPS's lp; without it the parents' corner says it cannot print.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS cups-client)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  include(CPack)
endif()
