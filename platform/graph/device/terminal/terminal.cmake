# The terminal device and its renderer, drawing through libchafa.
target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/detect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/terminal_device.cpp
)
target_link_libraries(graph PRIVATE PkgConfig::CHAFA)
