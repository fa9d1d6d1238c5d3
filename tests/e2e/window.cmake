# KALEIDO in a window on a private X server.
kaleido_test(e2e_window_test ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp LIBS pty_runner xvfb_runner graph graph_testing)
add_dependencies(e2e_window_test kaleido drivers)
target_compile_definitions(e2e_window_test PRIVATE ${faults_defs})
