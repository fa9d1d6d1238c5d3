# Tests of the text, fill and colour pages: each page's trace against the
# calls its layout and rules prescribe, golden sheets for the pages that draw
# the same picture on every run, and the mode round trip end to end.
kaleido_test(pages_fills_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pages_fills_grid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colours_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fills_flood_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pages_fills_golden_test.cpp
  LIBS page_harness golden)

# One page as a program of its own, started by the test under a pseudo-terminal.
add_executable(pages_fills_modeswitch_child ${CMAKE_CURRENT_LIST_DIR}/pages_fills_modeswitch_child.cpp)
target_link_libraries(pages_fills_modeswitch_child PRIVATE kaleido_pages)
add_dependencies(pages_fills_modeswitch_child drivers)
kaleido_test(pages_fills_modeswitch_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pages_fills_modeswitch_test.cpp
  LIBS pty_runner)
target_compile_definitions(pages_fills_modeswitch_test PRIVATE
  CHILD="$<TARGET_FILE:pages_fills_modeswitch_child>")
add_dependencies(pages_fills_modeswitch_test pages_fills_modeswitch_child)
