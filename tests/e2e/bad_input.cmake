# Bad input, output faults, signals and long runs of both programs.
set(faults_defs
  KALEIDO_EXE="$<TARGET_FILE:kaleido>"
  ROSTRUM_EXE="$<TARGET_FILE:rostrum>")
kaleido_test(e2e_bad_input_test ${CMAKE_CURRENT_LIST_DIR}/bad_input_test.cpp LIBS pty_runner)
add_dependencies(e2e_bad_input_test kaleido rostrum drivers)
target_compile_definitions(e2e_bad_input_test PRIVATE ${faults_defs})
