# The graphics core: driver files, set-up, pages, colours, settings, the
# trace and the printer.
kaleido_test(graph_core_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/core/description_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/setup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/colour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/truecolour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/settings_trace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/printer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/sheet_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/mkbgi_test.cpp
  LIBS graph graph_testing golden sheet_check PkgConfig::PNG test_support)
target_include_directories(graph_core_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/core)
add_dependencies(graph_core_test drivers mkbgi)
target_compile_definitions(graph_core_test PRIVATE MKBGI="$<TARGET_FILE:mkbgi>")

# initwindow's windows, in a program of their own: it opens them on the
# memory device whatever the display.
kaleido_test(graph_windows_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/windows_test.cpp
  LIBS graph graph_testing test_support)
target_include_directories(graph_windows_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/core)
