# The page's own backend; the whole libraries it shares with the desktop are in CMakeLists.txt.
crayvelle_library(crayvelle_web backends/web SEES platform support PUBLIC crayvelle_support)

# The page: crayvelle.js and .wasm, the assets packed into crayvelle.data, and the page files.
set(page_dir ${CMAKE_BINARY_DIR}/page)
file(GLOB web_main_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(crayvelle ${web_main_sources})
target_link_libraries(crayvelle PRIVATE crayvelle_app crayvelle_web crayvelle_stb_codec crayvelle_webp_video)
set_target_properties(crayvelle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})
file(GLOB_RECURSE page_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET crayvelle APPEND PROPERTY LINK_DEPENDS ${page_assets} ${CMAKE_SOURCE_DIR}/web/pre.js)
target_link_options(crayvelle PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sEXPORTED_RUNTIME_METHODS=[FS] -lidbfs.js
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
  --exclude-file "*.md")

# The home-screen icons, drawn from the magic brush's picture.
add_executable(make_icons web/icons/MakeIcons.cpp)
target_link_libraries(make_icons PRIVATE crayvelle_options crayvelle_stb)
target_link_options(make_icons PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
set(icon_source ${CMAKE_SOURCE_DIR}/assets/ui/magic.png)
set(icons ${page_dir}/icons/icon-192.png ${page_dir}/icons/icon-512.png ${page_dir}/icons/icon-512-maskable.png)
add_custom_command(OUTPUT ${icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}/icons
  COMMAND node --no-experimental-fetch $<TARGET_FILE:make_icons> ${icon_source} ${page_dir}/icons
  DEPENDS make_icons ${icon_source}
  COMMENT "Home-screen icons")

file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
# The page files, the worker stamped with the page's version, and compressed copies to serve.
add_custom_target(crayvelle_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/web/page ${page_dir}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/stamp.mjs ${page_dir}
  COMMAND node ${CMAKE_SOURCE_DIR}/web/compress.mjs ${page_dir}
  DEPENDS ${page_files} ${icons} crayvelle ${CMAKE_SOURCE_DIR}/web/stamp.mjs ${CMAKE_SOURCE_DIR}/web/compress.mjs
  COMMENT "Page files")

# The canvas tests and the page's backend's need none of the shared harness's screens.
add_library(crayvelle_test_support INTERFACE)
crayvelle_tests(canvas_tests tests/canvas crayvelle_canvas)
if(TARGET canvas_tests)
  target_link_options(canvas_tests PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
# The page's backend under node, where a test stands in for the page's part.
crayvelle_tests(web_tests tests/web crayvelle_web)
if(TARGET web_tests)
  target_link_options(web_tests PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
endif()
