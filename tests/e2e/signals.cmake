# Signals and keys at any moment, and no keyboard at all.
kaleido_test(e2e_signals_test ${CMAKE_CURRENT_LIST_DIR}/signals_test.cpp LIBS pty_runner)
add_dependencies(e2e_signals_test kaleido drivers)
target_compile_definitions(e2e_signals_test PRIVATE ${faults_defs})
