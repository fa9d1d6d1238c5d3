# Recording a run as an animated GIF with giflib.
target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gif_recorder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recording.cpp
)
target_link_libraries(graph PRIVATE GIF::GIF)
