# Fifty whole runs of KALEIDO with keys at random moments.
kaleido_test(e2e_soak_test ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp LIBS pty_runner)
add_dependencies(e2e_soak_test kaleido drivers)
target_compile_definitions(e2e_soak_test PRIVATE ${faults_defs})
