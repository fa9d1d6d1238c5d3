# Read by cpack before it packs. The manual pages name the installed drivers
# by the path the build was configured for, so a Debian package (installed
# under /usr) is made only from a build configured with that prefix.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_KALEIDO_CONFIGURED_PREFIX STREQUAL CPACK_PACKAGING_INSTALL_PREFIX)
  message(FATAL_ERROR "The Debian package installs under ${CPACK_PACKAGING_INSTALL_PREFIX} but this build "
    "was configured for ${CPACK_KALEIDO_CONFIGURED_PREFIX}: configure it with "
    "-DCMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX} (scripts/check-package does).")
endif()
