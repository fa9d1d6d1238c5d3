# cmake -DSCDOC=... -DGZIP=... -DINPUT=page.scd -DOUTPUT=page
#       -DPROJECT_VERSION=... -DKALEIDO_FULL_DRIVER_DIR=... -P build-page.cmake
# Fills in the page's @VARIABLES@, turns it into roff with scdoc and
# compresses that as Debian wants manual pages: the most, without a name or
# a time stamp. The outputs are replaced only when both were made, so a
# page with an error leaves none behind.
get_filename_component(name ${OUTPUT} NAME)
set(filled ${OUTPUT}.scd.tmp)
configure_file(${INPUT} ${filled} @ONLY)
execute_process(COMMAND ${SCDOC} INPUT_FILE ${filled} OUTPUT_FILE ${OUTPUT}.tmp
  ERROR_VARIABLE why RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${filled} ${OUTPUT}.tmp)
  message(FATAL_ERROR "${INPUT}: scdoc failed: ${why}")
endif()
execute_process(COMMAND ${GZIP} -9 -n -c INPUT_FILE ${OUTPUT}.tmp OUTPUT_FILE ${OUTPUT}.gz.tmp
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${filled} ${OUTPUT}.tmp ${OUTPUT}.gz.tmp)
  message(FATAL_ERROR "${name}: gzip failed")
endif()
file(REMOVE ${filled})
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
file(RENAME ${OUTPUT}.gz.tmp ${OUTPUT}.gz)
