# Run at install time: writes the launcher with the installed program's full path in its Exec
# lines, then installs it. Set before it: CRAYVELLE_LAUNCHER_SOURCE, CRAYVELLE_LAUNCHER_COPY,
# CRAYVELLE_BINDIR and CRAYVELLE_APPLICATIONS_DIR (both relative to the prefix).
set(program "${CMAKE_INSTALL_PREFIX}/${CRAYVELLE_BINDIR}/crayvelle")
if(program MATCHES "[\"`$\\\\]")
  message(FATAL_ERROR "The launcher cannot name ${program}: choose a prefix without \", `, $ or \\")
endif()
# A path with blanks is quoted, as desktop entries take it.
if(program MATCHES "[ \t]")
  set(program "\"${program}\"")
endif()
file(READ "${CRAYVELLE_LAUNCHER_SOURCE}" launcher)
string(REPLACE "Exec=crayvelle" "Exec=${program}" launcher "${launcher}")
file(WRITE "${CRAYVELLE_LAUNCHER_COPY}" "${launcher}")
file(INSTALL "${CRAYVELLE_LAUNCHER_COPY}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${CRAYVELLE_APPLICATIONS_DIR}")
