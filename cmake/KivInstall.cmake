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
set(KIV_PC_CFLAGS "")
if(WIN32)
  # SDL2's own pkg-config file for Windows brings SDL2main and -Dmain=SDL_main, which make a
  # program's main an SDL_main that SDL2main cannot call (C++ linkage): kiv.pc names SDL2's
  # static library, what it links to (from its CMake package) and its headers itself.
  set(KIV_PC_REQUIRES "libpng zlib freetype2")
  set(KIV_PC_SYSTEM_LIBS " -lSDL2")
  get_target_property(kiv_sdl_links SDL2::SDL2 INTERFACE_LINK_LIBRARIES)
  foreach(kiv_link IN LISTS kiv_sdl_links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" kiv_link "${kiv_link}")
    if(kiv_link MATCHES "^[A-Za-z0-9_]+$")
      string(APPEND KIV_PC_SYSTEM_LIBS " -l${kiv_link}")
    endif()
  endforeach()
  string(APPEND KIV_PC_SYSTEM_LIBS " -lgdi32 -lshell32")
  set(KIV_PC_CFLAGS " -I\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}/SDL2")
  include(${CMAKE_CURRENT_LIST_DIR}/KivInstallWindowsDeps.cmake)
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
