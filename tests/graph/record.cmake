# The recording: the GIF recorder fed frames by hand, and the library's
# recording of a run through its settings and sync points.
kaleido_test(graph_record_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/record/gif_recorder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record/recorder_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record/recording_test.cpp
  LIBS graph graph_testing gif_reader test_support)
target_include_directories(graph_record_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/record ${CMAKE_CURRENT_LIST_DIR}/core)
