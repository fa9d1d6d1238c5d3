# mkbgi: header text + description -> driver file, checked by the library's
# own parser.
add_executable(mkbgi ${CMAKE_CURRENT_LIST_DIR}/mkbgi.cpp)
target_link_libraries(mkbgi PRIVATE bgifile)
target_link_options(mkbgi PRIVATE ${KALEIDO_TOOL_LINK_OPTIONS})  # the browser build runs it under node
# Installed: a user writing a driver for a new device needs it.
install(TARGETS mkbgi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programs)
