# Where installed files go below the prefix (GNUInstallDirs), and the
# folder of the installed drivers, named once here: the drivers' install
# rule and the manual pages that name installed drivers both read it.
include(GNUInstallDirs)
set(KALEIDO_DRIVER_DIR ${CMAKE_INSTALL_DATADIR}/${PROJECT_NAME}/drivers)
set(KALEIDO_FULL_DRIVER_DIR ${CMAKE_INSTALL_FULL_DATADIR}/${PROJECT_NAME}/drivers)
