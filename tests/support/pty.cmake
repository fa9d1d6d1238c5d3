# The pseudo-terminal runner of the end-to-end tests.
add_library(pty_runner STATIC ${CMAKE_CURRENT_LIST_DIR}/pty.cpp)
target_include_directories(pty_runner PUBLIC ${CMAKE_CURRENT_LIST_DIR})

kaleido_test(pty_runner_test ${CMAKE_CURRENT_LIST_DIR}/pty_test.cpp LIBS pty_runner)
