# Classic text programs: conio.h's screen on a terminal or in a file, and
# the C library's line input after key reads, with and without graphics.
foreach(program conio_menu conio_poll conio_poll_scanf conio_graphics_keys)
  add_executable(${program} ${CMAKE_CURRENT_LIST_DIR}/${program}.c)
  target_include_directories(${program} BEFORE PRIVATE ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${program} PRIVATE classic)
  set_target_properties(${program} PROPERTIES LINKER_LANGUAGE CXX)
endforeach()
kaleido_test(e2e_conio_test ${CMAKE_CURRENT_LIST_DIR}/conio_test.cpp LIBS pty_runner)
add_dependencies(e2e_conio_test conio_menu conio_poll conio_poll_scanf conio_graphics_keys)
target_compile_definitions(e2e_conio_test PRIVATE CONIO_MENU="$<TARGET_FILE:conio_menu>"
                           CONIO_POLL="$<TARGET_FILE:conio_poll>"
                           CONIO_POLL_SCANF="$<TARGET_FILE:conio_poll_scanf>"
                           CONIO_GRAPHICS_KEYS="$<TARGET_FILE:conio_graphics_keys>")
