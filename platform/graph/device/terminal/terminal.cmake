# The terminal device and its renderer, drawing through libchafa.
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)
target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/detect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_device.cpp
)
target_link_libraries(graph PRIVATE PkgConfig::CHAFA)
