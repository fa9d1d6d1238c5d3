# Text: the bitmap and stroked fonts, registration, layout and drawing.
kaleido_test(graph_text_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/text/metrics_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/fonts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/font_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/cell_glyphs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text/sheets_test.cpp
  LIBS graph graph_testing fonts bitmapfont golden test_support)
target_include_directories(graph_text_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/text ${CMAKE_SOURCE_DIR}/platform/graph)
