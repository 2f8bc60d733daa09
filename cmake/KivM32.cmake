# KIV_M32=ON builds for 32-bit x86 with Debian's multiarch i386 libraries. Included before
# project(), so the compiler checks and every find_package already see -m32.
#
# Some x86-64 kernels cannot execute 32-bit programs at all. kiv_m32_choose_runner(), called
# after project(), finds out by running a tiny 32-bit program and, where it does not run, has
# every built program that the build and its tests start run through qemu-i386 instead.
# KIV_M32_EMULATOR chooses: "auto" (that check), "native" (never an emulator), or the emulator
# program to use always (qemu-i386, say, to try the emulated way on a kernel that needs none).
set(KIV_M32_EMULATOR "auto" CACHE STRING
  "How the 32-bit build runs its programs: auto, native, or an emulator program such as qemu-i386")

if(KIV_M32)
  # SSE2 arithmetic gives floats their single precision in every step, as on x86-64; the x87
  # unit would keep intermediate results wider, and geometry would round differently.
  # Added once: the cache keeps them across configure runs.
  if(NOT CMAKE_CXX_FLAGS MATCHES "(^| )-m32( |$)")
    set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} -m32 -msse2 -mfpmath=sse" CACHE STRING "" FORCE)
    set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -m32 -msse2 -mfpmath=sse" CACHE STRING "" FORCE)
    set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -m32" CACHE STRING "" FORCE)
    set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -m32" CACHE STRING "" FORCE)
  endif()
  set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
  # pkg-config must describe the i386 libraries, not the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
endif()

# Sets KIV_EMULATOR in the caller's scope: empty where built programs run as they are, else the
# emulator's full path; and CMAKE_CROSSCOMPILING_EMULATOR to it, so that add_test,
# gtest_discover_tests and custom commands start the targets built after this through it.
# KIV_RUNS_PROGRAMS (internal cache) says which way was chosen, for the scripts that report it.
function(kiv_m32_choose_runner)
  set(KIV_EMULATOR "" PARENT_SCOPE)
  if(NOT KIV_M32)
    return()
  endif()
  set(emulator "")
  if(KIV_M32_EMULATOR STREQUAL "auto")
    # Run afresh on every configure: a build folder may move to a machine of another kind.
    unset(kiv_m32_runs CACHE)
    unset(kiv_m32_compiles CACHE)
    try_run(kiv_m32_runs kiv_m32_compiles ${CMAKE_BINARY_DIR}/m32_check
            ${PROJECT_SOURCE_DIR}/cmake/m32_check.c)
    if(NOT kiv_m32_compiles)
      message(FATAL_ERROR "KIV_M32: the compiler cannot build a 32-bit program "
                          "(scripts/setup.sh --m32 installs what it needs)")
    endif()
    if(NOT kiv_m32_runs STREQUAL "0")
      set(wanted qemu-i386)
    endif()
  elseif(NOT KIV_M32_EMULATOR STREQUAL "native")
    set(wanted "${KIV_M32_EMULATOR}")
  endif()
  if(wanted)
    find_program(kiv_m32_emulator_path NAMES ${wanted} NO_CACHE)
    if(NOT kiv_m32_emulator_path)
      message(FATAL_ERROR "KIV_M32: the 32-bit programs are to run through ${wanted}, which is "
                          "not installed (scripts/setup.sh --m32 installs qemu-user where needed)")
    endif()
    set(emulator "${kiv_m32_emulator_path}")
  endif()
  if(emulator)
    set(how "through ${emulator}")
  else()
    set(how "natively")
  endif()
  set(KIV_RUNS_PROGRAMS "${how}" CACHE INTERNAL "How the build's programs run")
  message(STATUS "Built programs run ${how}")
  set(KIV_EMULATOR "${emulator}" PARENT_SCOPE)
  if(emulator)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator}" PARENT_SCOPE)
  endif()
endfunction()
