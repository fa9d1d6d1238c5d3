# Runs of KALEIDO recorded as animated GIFs, read back.
kaleido_test(e2e_record_test ${CMAKE_CURRENT_LIST_DIR}/record_test.cpp LIBS faults_runner pty_runner gif_reader)
add_dependencies(e2e_record_test kaleido rostrum drivers)
target_compile_definitions(e2e_record_test PRIVATE ${faults_defs})
