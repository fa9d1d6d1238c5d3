# The one rule for the files the library writes: replaced whole, never over
# a device, a FIFO or a folder.
target_sources(graph PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/output_file.cpp
)
