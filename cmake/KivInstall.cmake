# Installs the five libraries (the four and kiv_a11y, which turns accessibility on) with their
# public headers (under include/kiv, in their source
# paths), the CMake package Kiv (find_package(Kiv CONFIG)) and the pkg-config file kiv.pc.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KIV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/kiv)
set(KIV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kiv)
set(KIV_INSTALL_PKGCONFIGDIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS kiv_toolkit kiv_skins kiv_scrolling kiv_control kiv_a11y
  EXPORT KivTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  FILE_SET HEADERS DESTINATION ${KIV_INSTALL_INCLUDEDIR})
install(EXPORT KivTargets
  NAMESPACE Kiv::
  DESTINATION ${KIV_INSTALL_CMAKEDIR})

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KivConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KivConfig.cmake
  INSTALL_DESTINATION ${KIV_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KivConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/KivConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/KivConfigVersion.cmake
  DESTINATION ${KIV_INSTALL_CMAKEDIR})

# kiv.pc finds its prefix from its own place, so that `cmake --install --prefix` may move it.
file(RELATIVE_PATH KIV_PC_TO_PREFIX /${KIV_INSTALL_PKGCONFIGDIR} /)
string(REGEX REPLACE "/$" "" KIV_PC_TO_PREFIX "${KIV_PC_TO_PREFIX}")
set(KIV_PC_SYSTEM_LIBS "")
if(WIN32)
  set(KIV_PC_REQUIRES "libpng zlib freetype2 sdl2")
  set(KIV_PC_SYSTEM_LIBS " -lgdi32 -lshell32")
else()
  set(KIV_PC_REQUIRES "libpng zlib freetype2 fontconfig sdl2")
endif()
if(KIV_WITH_X11)
  string(APPEND KIV_PC_REQUIRES " x11")
endif()
if(KIV_WITH_ATK)
  string(APPEND KIV_PC_REQUIRES " atk atk-bridge-2.0 atspi-2 glib-2.0")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/kiv.pc.in ${CMAKE_CURRENT_BINARY_DIR}/kiv.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/kiv.pc DESTINATION ${KIV_INSTALL_PKGCONFIGDIR})
