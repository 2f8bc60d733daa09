# Shared by the mingw-w64 toolchain files: Windows programs built on Debian with the posix
# thread model (GCC 12's win32 model has no std::mutex), linked against a static runtime, and
# run under Wine wherever the build or ctest starts one of them.
# The including file sets KIV_MINGW_PROCESSOR (x86_64 or i686) first.
#
# KIV_WINDOWS_DEPS names the prefix of the static libpng, FreeType, SDL2 and GoogleTest that
# scripts/windows_deps.sh builds; it defaults to that script's cache folder. zlib comes from
# Debian's libz-mingw-w64-dev, inside the compiler's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KIV_MINGW_PROCESSOR})
set(KIV_MINGW_TRIPLE ${KIV_MINGW_PROCESSOR}-w64-mingw32)

set(CMAKE_C_COMPILER ${KIV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KIV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KIV_MINGW_TRIPLE}-windres)

if(NOT DEFINED KIV_WINDOWS_DEPS)
  if(DEFINED ENV{KIV_WINDOWS_DEPS})
    set(KIV_WINDOWS_DEPS "$ENV{KIV_WINDOWS_DEPS}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(KIV_WINDOWS_DEPS "$ENV{XDG_CACHE_HOME}/kiv-windows-deps/${KIV_MINGW_PROCESSOR}")
  else()
    set(KIV_WINDOWS_DEPS "$ENV{HOME}/.cache/kiv-windows-deps/${KIV_MINGW_PROCESSOR}")
  endif()
endif()
# The compiler checks run in projects of their own, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KIV_WINDOWS_DEPS KIV_WINE_PREFIX CMAKE_PREFIX_PATH)

# Libraries, headers and packages come only from the Windows roots, never from the host's /usr.
# CMAKE_PREFIX_PATH (an installed Kiv, say) is searched as a root of its own too.
set(CMAKE_FIND_ROOT_PATH /usr/${KIV_MINGW_TRIPLE} ${KIV_WINDOWS_DEPS} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ZLIB_USE_STATIC_LIBS ON)
# pkg-config would describe the host's libraries; zlib's file is in the compiler's root.
set(ENV{PKG_CONFIG_LIBDIR} "${KIV_WINDOWS_DEPS}/lib/pkgconfig:/usr/${KIV_MINGW_TRIPLE}/lib/pkgconfig")

# libgcc, libstdc++ and winpthread linked in: a program runs without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Wine runs what the build and ctest start, in a prefix of the build folder's own.
if(NOT DEFINED KIV_WINE_PREFIX)
  set(KIV_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
endif()
get_filename_component(kiv_mingw_scripts "${CMAKE_CURRENT_LIST_DIR}/../../scripts" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${kiv_mingw_scripts}/wine.sh;run;${KIV_WINE_PREFIX}")
# Tests are listed when ctest runs, inside the prepared prefix, not while the build runs.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
