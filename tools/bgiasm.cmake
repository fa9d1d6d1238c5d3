# bgiasm: header text + description -> driver file, checked by the library's
# own parser.
add_executable(bgiasm ${CMAKE_CURRENT_LIST_DIR}/bgiasm.cpp)
target_link_libraries(bgiasm PRIVATE bgifile)
