# The rasterizer: its primitives on canvases of their own, exact pixels
# through the entry points on the memory device, properties, and a few
# golden pages (UPDATE_GOLDEN=1 rewrites them).
kaleido_test(graph_raster_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/raster/lines_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/areas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/curves_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/polygons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/flood_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/images_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/scenes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/raster/truecolour_test.cpp
  LIBS graph graph_testing golden)
target_include_directories(graph_raster_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/raster)
