# The browser build (emcc): what the native build finds with pkg-config comes
# from here instead. zlib, libpng and giflib are built with emcc from
# Debian's source packages by scripts/web-libs, once, into a cache outside
# the tree; SDL2, cairo, chafa and X11 have no part in the page, so their
# targets are empty and the files that use them are left out.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${PROJECT_SOURCE_DIR}/scripts/web-libs
  OUTPUT_VARIABLE WEB_LIBS OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE web_libs_result)
if(NOT web_libs_result EQUAL 0 OR NOT EXISTS "${WEB_LIBS}/lib/libpng.a")
  message(FATAL_ERROR "scripts/web-libs could not build zlib, libpng and giflib for the page")
endif()

add_library(web_zlib STATIC IMPORTED)
set_target_properties(web_zlib PROPERTIES IMPORTED_LOCATION ${WEB_LIBS}/lib/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBS}/include)
add_library(PkgConfig::PNG STATIC IMPORTED)
set_target_properties(PkgConfig::PNG PROPERTIES IMPORTED_LOCATION ${WEB_LIBS}/lib/libpng.a
  INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBS}/include INTERFACE_LINK_LIBRARIES web_zlib)
add_library(GIF::GIF STATIC IMPORTED)
set_target_properties(GIF::GIF PROPERTIES IMPORTED_LOCATION ${WEB_LIBS}/lib/libgif.a
  INTERFACE_INCLUDE_DIRECTORIES ${WEB_LIBS}/include)
foreach(none SDL2 CAIRO CHAFA X11)
  add_library(PkgConfig::${none} INTERFACE IMPORTED)
endforeach()

# Build-time tools (the driver assembler) run under node, on the real file
# system.
set(KALEIDO_TOOL_RUN ${CMAKE_CROSSCOMPILING_EMULATOR} --no-experimental-fetch)
set(KALEIDO_TOOL_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)
