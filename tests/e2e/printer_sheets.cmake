# The printer's sheets as a person gets them: paper, their real size, and the
# run's sheets.pdf read with poppler.
kaleido_test(e2e_printer_sheets_test ${CMAKE_CURRENT_LIST_DIR}/printer_sheets_test.cpp
  LIBS pty_runner sheet_check)
add_dependencies(e2e_printer_sheets_test kaleido drivers)
target_compile_definitions(e2e_printer_sheets_test PRIVATE ${faults_defs})
