# The rule every output file follows, on private device nodes, FIFOs,
# sockets and links in a temporary folder.
kaleido_test(graph_output_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/output/output_file_test.cpp
  LIBS graph test_support)
