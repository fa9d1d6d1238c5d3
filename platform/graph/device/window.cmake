target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
)
