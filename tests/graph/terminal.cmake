# The terminal device: its renderer on its own, and the device under a
# pseudo-terminal through a small program that shows the test scene.
add_library(terminal_frames STATIC terminal/frames.cpp)
target_link_libraries(terminal_frames PUBLIC golden graph graph_testing)
kaleido_test(terminal_render_test SOURCES terminal/render_test.cpp terminal/settings_test.cpp LIBS terminal_frames graph)

add_executable(terminal_probe terminal/terminal_probe.cpp)
target_link_libraries(terminal_probe PRIVATE graph console)
kaleido_test(terminal_device_test SOURCES terminal/terminal_device_test.cpp LIBS terminal_frames pty_runner)
add_dependencies(terminal_device_test terminal_probe)
target_compile_definitions(terminal_device_test PRIVATE TERMINAL_PROBE="$<TARGET_FILE:terminal_probe>")
if(TARGET drivers)
  add_dependencies(terminal_device_test drivers)
endif()

# Inside xterm on a private X server.
kaleido_test(terminal_xterm_test SOURCES terminal/xterm_test.cpp LIBS golden xvfb_runner)
add_dependencies(terminal_xterm_test kaleido drivers)
target_compile_definitions(terminal_xterm_test PRIVATE KALEIDO_EXE="$<TARGET_FILE:kaleido>")
