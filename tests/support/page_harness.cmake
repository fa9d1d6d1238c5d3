# page_harness: the program's pages run in the test process on MEMORY.BGI,
# their trace read and split, keys sent while they run, the frame the device
# was shown read back, and whole pages compared with golden sheets.
add_library(page_harness STATIC
  ${CMAKE_CURRENT_LIST_DIR}/page_harness.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_trace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_aspect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_sheet.cpp)
target_include_directories(page_harness PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(page_harness PUBLIC kaleido_pages graph_testing golden GTest::gtest)
target_compile_definitions(page_harness PRIVATE DRIVERS_DIR="${CMAKE_BINARY_DIR}/drivers/")
add_dependencies(page_harness drivers)
