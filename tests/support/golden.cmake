# golden: compares the active page with a committed PNG under tests/golden/.
add_library(golden STATIC ${CMAKE_CURRENT_LIST_DIR}/golden.cpp)
target_include_directories(golden PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(golden PUBLIC graph GTest::gtest PRIVATE PkgConfig::PNG)
target_compile_definitions(golden PRIVATE
  GOLDEN_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests/golden/"
  GOLDEN_OUTPUT_DIR="${CMAKE_BINARY_DIR}/golden/")
