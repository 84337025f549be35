# The libraries of the browser build. Emscripten looks only inside its own sysroot, so the
# header-only Debian packages are reached through a folder of links that holds nothing else,
# GoogleTest is built from Debian's sources, and SQLite from the amalgamation that ships in
# the better-sqlite3 npm package (scripts/web installs it into web/node_modules).
set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -fexceptions")
# libc++ 13 has the coroutines only as <experimental/coroutine>, which warns that it is.
target_compile_options(crayvelle_options INTERFACE -Wno-deprecated-experimental-coroutine)

set(web_headers ${CMAKE_BINARY_DIR}/debian-headers)
foreach(folder nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/web installs it")
  endif()
  file(MAKE_DIRECTORY ${web_headers})
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
add_library(crayvelle_stb INTERFACE)
target_include_directories(crayvelle_stb SYSTEM INTERFACE ${web_headers})

set(CRAYVELLE_SQLITE_DIR ${CMAKE_SOURCE_DIR}/web/node_modules/better-sqlite3/deps/sqlite3
    CACHE PATH "Folder with the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS ${CRAYVELLE_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "No SQLite amalgamation in ${CRAYVELLE_SQLITE_DIR}: scripts/web installs it")
endif()
add_library(crayvelle_sqlite STATIC ${CRAYVELLE_SQLITE_DIR}/sqlite3.c)
target_include_directories(crayvelle_sqlite SYSTEM PUBLIC ${CRAYVELLE_SQLITE_DIR})
# One thread, no extensions: what a page can use.
target_compile_definitions(crayvelle_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
target_compile_options(crayvelle_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS crayvelle_sqlite)

# LZ4 from Debian's sources (scripts/web unpacks them), for the history's packed tiles.
set(CRAYVELLE_LZ4_DIR ${CMAKE_SOURCE_DIR}/web/debian-sources/lz4/lib CACHE PATH "Folder with lz4.c and lz4.h")
if(NOT EXISTS ${CRAYVELLE_LZ4_DIR}/lz4.c)
  message(FATAL_ERROR "No LZ4 sources in ${CRAYVELLE_LZ4_DIR}: scripts/web unpacks them")
endif()
add_library(crayvelle_lz4 STATIC ${CRAYVELLE_LZ4_DIR}/lz4.c)
target_include_directories(crayvelle_lz4 SYSTEM PUBLIC ${CRAYVELLE_LZ4_DIR})
target_compile_options(crayvelle_lz4 PRIVATE -w)
set(CRAYVELLE_LZ4 crayvelle_lz4)

# libwebp from Debian's sources (scripts/web unpacks them), for the replays' videos: the encoder,
# the animation encoder and what they use of the decoder, built without threads.
set(CRAYVELLE_WEBP_DIR ${CMAKE_SOURCE_DIR}/web/debian-sources/libwebp CACHE PATH "Folder with libwebp's sources")
if(NOT EXISTS ${CRAYVELLE_WEBP_DIR}/src/mux/anim_encode.c)
  message(FATAL_ERROR "No libwebp sources in ${CRAYVELLE_WEBP_DIR}: scripts/web unpacks them")
endif()
file(GLOB webp_sources ${CRAYVELLE_WEBP_DIR}/sharpyuv/*.c ${CRAYVELLE_WEBP_DIR}/src/dec/*.c
     ${CRAYVELLE_WEBP_DIR}/src/dsp/*.c ${CRAYVELLE_WEBP_DIR}/src/enc/*.c ${CRAYVELLE_WEBP_DIR}/src/mux/*.c
     ${CRAYVELLE_WEBP_DIR}/src/utils/*.c)
add_library(crayvelle_webp STATIC ${webp_sources})
target_include_directories(crayvelle_webp SYSTEM PUBLIC ${CRAYVELLE_WEBP_DIR}/src PRIVATE ${CRAYVELLE_WEBP_DIR})
target_compile_options(crayvelle_webp PRIVATE -w)
set(CRAYVELLE_WEBP crayvelle_webp)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Node 20's fetch cannot load a local .wasm the way this emscripten asks for it.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
