# A classic C program on the built-in adapters: on the terminal without a
# display, headless with timed keys, its last frame however it ends.
add_executable(classic_anywhere ${CMAKE_CURRENT_LIST_DIR}/classic_anywhere.c)
target_include_directories(classic_anywhere BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(classic_anywhere PRIVATE classic)
set_target_properties(classic_anywhere PROPERTIES LINKER_LANGUAGE CXX C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(classic_anywhere PRIVATE -Wall -Wextra -pedantic -Werror)
kaleido_test(e2e_classic_anywhere_test ${CMAKE_CURRENT_LIST_DIR}/classic_anywhere_test.cpp
  LIBS pty_runner golden xvfb_runner test_support)
add_dependencies(e2e_classic_anywhere_test classic_anywhere)
target_compile_definitions(e2e_classic_anywhere_test PRIVATE CLASSIC_ANYWHERE="$<TARGET_FILE:classic_anywhere>")
