# Ctrl-Z and the shell's job control.
kaleido_test(e2e_job_control_test ${CMAKE_CURRENT_LIST_DIR}/job_control_test.cpp LIBS util)
add_dependencies(e2e_job_control_test kaleido drivers)
target_compile_definitions(e2e_job_control_test PRIVATE KALEIDO_EXE="$<TARGET_FILE:kaleido>")
