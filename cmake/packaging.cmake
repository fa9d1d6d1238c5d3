# The Debian packages, made by `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/check-package builds, installs and
# checks them). Each install component is one package:
#
#   programs     kaleido: the two programs, mkbgi, the drivers and their
#                sources, their manual pages, README and NOTICE
#   library      the shared library
#   development  headers, static library, pkg-config and CMake files, the
#                library's manual pages (section 3), the examples and the
#                reference's index
#
# Install rules name their component; a component is packaged once it is
# registered below with kaleido_deb_package(). Included from the top level
# after every install rule.

set(KALEIDO_MAINTAINER "KALEIDO project authors <kaleido@example.org>" CACHE STRING
  "Maintainer of the Debian packages, name <address>")
set(KALEIDO_DEB_REVISION 1)
set(KALEIDO_DEB_VERSION ${PROJECT_VERSION}-${KALEIDO_DEB_REVISION})

# The changelog of the source all packages come from, compressed as Debian
# wants it (most, without a name or a time stamp). Each package carries it.
set(packaging_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packaging_dir}/changelog.Debian @ONLY)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND ${GZIP} -9 -n -c INPUT_FILE ${packaging_dir}/changelog.Debian
  OUTPUT_FILE ${packaging_dir}/changelog.Debian.gz COMMAND_ERROR_IS_FATAL ANY)

set(KALEIDO_DEB_COMPONENTS)

# kaleido_deb_package(COMPONENT NAME <package> SECTION <section>
#                     DESCRIPTION <summary line> <paragraph lines>...
#                     [DEPENDS <relations>...] [RECOMMENDS <relations>...]
#                     [SHARED_LIBRARY])
# Makes COMPONENT the Debian package NAME and installs its copyright file
# and changelog into share/doc/NAME. SHARED_LIBRARY: the package holds a
# shared library, so it gets the ldconfig trigger (its shlibs file comes
# from CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS, for every package with one).
function(kaleido_deb_package component)
  cmake_parse_arguments(P "SHARED_LIBRARY" "NAME;SECTION" "DESCRIPTION;DEPENDS;RECOMMENDS" ${ARGN})
  string(TOUPPER ${component} C)
  list(JOIN P_DESCRIPTION "\n" description)
  list(JOIN P_DEPENDS ", " depends)
  list(JOIN P_RECOMMENDS ", " recommends)
  set(CPACK_DEBIAN_${C}_PACKAGE_NAME ${P_NAME} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_SECTION ${P_SECTION} PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_DESCRIPTION "${description}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_DEPENDS "${depends}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_PACKAGE_RECOMMENDS "${recommends}" PARENT_SCOPE)
  set(CPACK_DEBIAN_${C}_FILE_NAME DEB-DEFAULT PARENT_SCOPE)
  if(P_SHARED_LIBRARY)
    # CPack adds its own ldconfig calls to postinst and postrm as well (lintian
    # warns maintscript-calls-ldconfig); CMake 3.25 has no switch for them.
    set(CPACK_DEBIAN_${C}_PACKAGE_CONTROL_EXTRA
      ${PROJECT_SOURCE_DIR}/packaging/shared-library/triggers PARENT_SCOPE)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packaging_dir}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${P_NAME} COMPONENT ${component})
  set(KALEIDO_DEB_COMPONENTS ${KALEIDO_DEB_COMPONENTS} ${component} PARENT_SCOPE)
endfunction()

kaleido_deb_package(programs NAME kaleido SECTION graphics DESCRIPTION
  "demonstration and mode lister for BGI-style graphics drivers"
  "KALEIDO shows some thirty demonstration pages of a BGI-style graphics"
  "library on the device a driver file names: a desktop window or, without"
  "a display, the terminal, PNG sheets from a printer driver, or memory."
  "ROSTRUM lists a driver's modes, and mkbgi assembles a driver file for a"
  "new device from a plain-text description. The drivers come with their"
  "sources.")

kaleido_deb_package(library NAME libdosgraph1 SECTION libs SHARED_LIBRARY DESCRIPTION
  "classic BGI-style graphics library"
  "The graphics, keyboard and pause functions that classic BGI-style C"
  "programs call (graphics.h, conio.h, dos.h), drawing in a desktop window,"
  "on the terminal or in memory, with the classic adapters and stroked"
  "fonts built in.")
# Building with the shared library needs nothing but this package and the C
# library's development files (the development link brings -lm). Linking
# the archive needs the development files of what the library draws with,
# hence recommended, and the C++ run time of the compiler that `cc` is
# (apt takes the bare virtual package as satisfied without installing one).
set(stdcxx_dev libstdc++-dev)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  string(REGEX MATCH "^[0-9]+" gcc_major ${CMAKE_CXX_COMPILER_VERSION})
  set(stdcxx_dev "libstdc++-${gcc_major}-dev | libstdc++-dev")
endif()
kaleido_deb_package(development NAME libdosgraph-dev SECTION libdevel
  DEPENDS "libdosgraph1 (= ${KALEIDO_DEB_VERSION})" "libc6-dev | libc-dev"
  RECOMMENDS libsdl2-dev libx11-dev libpng-dev libchafa-dev libcairo2-dev libgif-dev "${stdcxx_dev}"
  DESCRIPTION
  "classic BGI-style graphics library (development files)"
  "Headers (graphics.h, conio.h, dos.h and the C++ interface), the static"
  "library, pkg-config and CMake files for building programs with dosgraph."
  "Programs link the shared library with nothing more, and the static"
  "library with the recommended development packages.")
# The reference is the manual pages (docs/man/, section 3); beside them the
# example programs and the index of the pages, where Debian keeps a
# package's documentation.
install(FILES ${PROJECT_SOURCE_DIR}/docs/api.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libdosgraph-dev
  COMPONENT development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libdosgraph-dev/examples
  COMPONENT development FILES_MATCHING PATTERN "*.c")

configure_file(${PROJECT_SOURCE_DIR}/packaging/lintian/libdosgraph1.in ${packaging_dir}/lintian/libdosgraph1 @ONLY)
install(FILES ${packaging_dir}/lintian/libdosgraph1 DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
  COMPONENT library)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR "KALEIDO project")
set(CPACK_PACKAGE_CONTACT ${KALEIDO_MAINTAINER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${KALEIDO_DEB_COMPONENTS})
set(CPACK_DEBIAN_PACKAGE_SOURCE ${PROJECT_NAME})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KALEIDO_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The manual pages name the drivers under the configured prefix, so the
# package is refused from a build configured for another one.
set(CPACK_KALEIDO_CONFIGURED_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging-check.cmake)

get_cmake_property(installed_components COMPONENTS)
list(REMOVE_ITEM installed_components ${KALEIDO_DEB_COMPONENTS})
if(installed_components)
  message(STATUS "Installed but not packaged yet (see cmake/packaging.cmake): ${installed_components}")
endif()

include(CPack)
