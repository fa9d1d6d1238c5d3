# KALEIDO on the terminal device: no display, a pseudo-terminal.
kaleido_test(e2e_terminal_screen_test ${CMAKE_CURRENT_LIST_DIR}/terminal_screen_test.cpp LIBS pty_runner)
add_dependencies(e2e_terminal_screen_test kaleido drivers)
target_compile_definitions(e2e_terminal_screen_test PRIVATE ${faults_defs})
