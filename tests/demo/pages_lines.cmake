# Tests of the line, line style, circle, chart and pixel pages: each page's
# trace against the calls its construction prescribes, and golden sheets for
# the pages that draw the same picture on every run.
kaleido_test(pages_lines_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/pages_lines_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linestyles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/circles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/charts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixels_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pages_lines_golden_test.cpp
  LIBS page_harness golden)
