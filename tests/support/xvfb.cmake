# The private X server of the window tests.
add_library(xvfb_runner STATIC ${CMAKE_CURRENT_LIST_DIR}/xvfb.cpp)
target_include_directories(xvfb_runner PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(xvfb_runner PRIVATE PkgConfig::X11)
