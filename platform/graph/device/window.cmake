target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/present.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sharp_scale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_x11.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(graph PRIVATE Threads::Threads)
# The tone looks up the sound library's error hook at run time.
target_link_libraries(graph PRIVATE ${CMAKE_DL_LIBS})
# The window hears of a lost X server and places a fullscreen window
# through the X library itself.
target_link_libraries(graph PRIVATE PkgConfig::X11)
