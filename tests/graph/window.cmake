# The window device: geometry, colours, keys and the tone without a display,
# and the real window on a private X server that the tests start themselves.
kaleido_test(window_unit_test
  SOURCES window/present_test.cpp window/sharp_scale_test.cpp window/keys_test.cpp window/audio_test.cpp
  LIBS graph PkgConfig::SDL2)
kaleido_test(window_test
  SOURCES window/window_test.cpp
  LIBS graph graph_testing console xvfb_runner PkgConfig::SDL2)
if(TARGET drivers)
  add_dependencies(window_test drivers)
endif()
