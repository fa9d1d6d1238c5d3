# The font converter is run by hand, never by the build:
#   cmake --build <dir> --target fontconv
# rewrites fonts/stroked_*.cpp from the Hershey fonts (package
# hershey-fonts-data: `apt-get install hershey-fonts-data`, needed for this
# alone, so scripts/install-deps leaves it out); commit the result.
find_package(Python3 COMPONENTS Interpreter QUIET)
set(HERSHEY_DIR /usr/share/hershey-fonts CACHE PATH "Folder of the Hershey .jhf fonts")
if(Python3_FOUND)
  add_custom_target(fontconv
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fontconv.py ${HERSHEY_DIR} ${CMAKE_SOURCE_DIR}/fonts
    COMMENT "Converting the Hershey fonts into fonts/stroked_*.cpp"
    VERBATIM)
endif()
