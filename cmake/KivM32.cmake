# KIV_M32=ON builds for 32-bit x86 with Debian's multiarch i386 libraries. Included before
# project(), so the compiler checks and every find_package already see -m32.
if(KIV_M32)
  # SSE2 arithmetic gives floats their single precision in every step, as on x86-64; the x87
  # unit would keep intermediate results wider, and geometry would round differently.
  set(CMAKE_C_FLAGS "${CMAKE_C_FLAGS} -m32 -msse2 -mfpmath=sse" CACHE STRING "" FORCE)
  set(CMAKE_CXX_FLAGS "${CMAKE_CXX_FLAGS} -m32 -msse2 -mfpmath=sse" CACHE STRING "" FORCE)
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -m32" CACHE STRING "" FORCE)
  set(CMAKE_SHARED_LINKER_FLAGS "${CMAKE_SHARED_LINKER_FLAGS} -m32" CACHE STRING "" FORCE)
  set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
  # pkg-config must describe the i386 libraries, not the host's.
  set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
endif()
