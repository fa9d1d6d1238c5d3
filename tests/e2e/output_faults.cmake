# Standard output that cannot be written; printer folders that cannot be.
kaleido_test(e2e_output_faults_test ${CMAKE_CURRENT_LIST_DIR}/output_faults_test.cpp LIBS pty_runner)
add_dependencies(e2e_output_faults_test kaleido rostrum drivers)
target_compile_definitions(e2e_output_faults_test PRIVATE ${faults_defs})
