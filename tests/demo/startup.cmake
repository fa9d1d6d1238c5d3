# Start-up, the page frame and the first pages.
kaleido_test(demo_startup_test startup_test.cpp LIBS kaleido_pages)
kaleido_test(demo_graphics_start_test graphics_start_test.cpp LIBS page_harness)
kaleido_test(demo_frame_pages_test frame_pages_test.cpp LIBS page_harness)
