# gif_reader: reads an animated GIF back for the recording's tests.
add_library(gif_reader STATIC ${CMAKE_CURRENT_LIST_DIR}/gif_reader.cpp)
target_include_directories(gif_reader PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(gif_reader PRIVATE GIF::GIF)
