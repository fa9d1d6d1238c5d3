# Reading printed sheets back: PNG files, and the run's PDF through poppler.
add_library(sheet_check STATIC ${CMAKE_CURRENT_LIST_DIR}/sheet_check.cpp)
target_include_directories(sheet_check PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sheet_check PRIVATE PkgConfig::PNG)
