# A classic mouse program, run headless with the mouse items of keys=.
add_executable(mouse_anywhere ${CMAKE_CURRENT_LIST_DIR}/mouse_anywhere.c)
target_include_directories(mouse_anywhere BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(mouse_anywhere PRIVATE classic)
set_target_properties(mouse_anywhere PROPERTIES LINKER_LANGUAGE CXX C_STANDARD 99 C_EXTENSIONS OFF)
target_compile_options(mouse_anywhere PRIVATE -Wall -Wextra -pedantic -Werror)
kaleido_test(e2e_mouse_anywhere_test ${CMAKE_CURRENT_LIST_DIR}/mouse_anywhere_test.cpp
  LIBS pty_runner golden test_support)
add_dependencies(e2e_mouse_anywhere_test mouse_anywhere)
target_compile_definitions(e2e_mouse_anywhere_test PRIVATE MOUSE_ANYWHERE="$<TARGET_FILE:mouse_anywhere>")
