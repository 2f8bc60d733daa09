# On Windows Kiv's static libraries link the static libpng, FreeType and SDL2 that
# scripts/windows_deps.sh builds into its cache (KIV_WINDOWS_DEPS). They install with Kiv, with
# their headers, SDL2's CMake package, their pkg-config files and their licences, so that
# find_package(Kiv) and pkg-config find everything in the prefix alone: a program builds against
# it with the toolchain file and CMAKE_PREFIX_PATH whether the cache is there or not. zlib is
# the compiler root's own (libz-mingw-w64-dev), found there as before.
if(NOT IS_DIRECTORY "${KIV_WINDOWS_DEPS}/lib")
  message(FATAL_ERROR "KIV_WINDOWS_DEPS (${KIV_WINDOWS_DEPS}) holds no dependency cache")
endif()
set(kiv_deps "${KIV_WINDOWS_DEPS}")

install(FILES
  ${kiv_deps}/lib/libpng16.a ${kiv_deps}/lib/libpng.a
  ${kiv_deps}/lib/libfreetype.a
  ${kiv_deps}/lib/libSDL2.a ${kiv_deps}/lib/libSDL2main.a
  DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${kiv_deps}/include/png.h ${kiv_deps}/include/pngconf.h
  ${kiv_deps}/include/pnglibconf.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${kiv_deps}/include/libpng16 ${kiv_deps}/include/freetype2
  ${kiv_deps}/include/SDL2
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Both packages find their prefix from their own place.
install(DIRECTORY ${kiv_deps}/lib/cmake/SDL2 ${kiv_deps}/lib/cmake/freetype
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake)
install(DIRECTORY ${kiv_deps}/share/licenses/ DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses)

# The cache's pkg-config files name the cache's path; the installed ones find the prefix from
# their own place, as kiv.pc does.
foreach(kiv_pc IN ITEMS libpng16 freetype2 sdl2)
  file(READ ${kiv_deps}/lib/pkgconfig/${kiv_pc}.pc kiv_pc_text)
  if(NOT kiv_pc_text MATCHES "(^|\n)prefix=([^\n]*)")
    message(FATAL_ERROR "${kiv_deps}/lib/pkgconfig/${kiv_pc}.pc names no prefix")
  endif()
  string(REPLACE "${CMAKE_MATCH_2}" "\${pcfiledir}/../.." kiv_pc_text "${kiv_pc_text}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/deps-pkgconfig/${kiv_pc}.pc "${kiv_pc_text}")
endforeach()
file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/deps-pkgconfig/libpng16.pc
  ${CMAKE_CURRENT_BINARY_DIR}/deps-pkgconfig/libpng.pc)
install(DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/deps-pkgconfig/ DESTINATION ${KIV_INSTALL_PKGCONFIGDIR})
