# KALEIDO on the terminal device while the terminal answers in pieces.
kaleido_test(e2e_terminal_replies_test ${CMAKE_CURRENT_LIST_DIR}/terminal_replies_test.cpp LIBS pty_runner)
add_dependencies(e2e_terminal_replies_test kaleido drivers)
target_compile_definitions(e2e_terminal_replies_test PRIVATE KALEIDO_EXE="$<TARGET_FILE:kaleido>")
