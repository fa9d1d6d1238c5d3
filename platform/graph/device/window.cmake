target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/present.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_keys.cpp
)
find_package(Threads REQUIRED)
target_link_libraries(graph PRIVATE Threads::Threads)
# The tone looks up the sound library's error hook at run time.
target_link_libraries(graph PRIVATE ${CMAKE_DL_LIBS})
