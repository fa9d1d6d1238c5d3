# The page keys typed as modified function and Alt keys at a terminal.
kaleido_test(e2e_page_keys_test ${CMAKE_CURRENT_LIST_DIR}/page_keys_test.cpp LIBS pty_runner)
add_dependencies(e2e_page_keys_test kaleido drivers)
target_compile_definitions(e2e_page_keys_test PRIVATE KALEIDO_EXE="$<TARGET_FILE:kaleido>")
