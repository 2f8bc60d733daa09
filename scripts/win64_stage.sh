#!/usr/bin/env bash
# The win64 test stage: Kiv cross-built for 64-bit Windows with mingw-w64, and every suite run
# under Wine, the end-to-end checks of kivdemo.exe on Xvfb among them.
#   scripts/win64_stage.sh [build-dir]      (default build-win64/)
# Sets up the Debian packages and the dependency cache (scripts/windows_deps.sh), configures
# with the toolchain file, builds, boots a Wine prefix in the build folder, starts its server
# on /dev/null, runs ctest, builds examples/ against the installed build and runs its tests,
# and stops the server. Prints its wall time; exits non-zero when
# anything fails.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-win64}"
jobs="$(nproc)"
start=$SECONDS
phases=""
phase_start=$SECONDS
# phase NAME: records the time since the previous phase ended.
phase() {
  phases+="${phases:+, }$1 $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}
finish() {
  echo "--- win64: $((SECONDS - start)) s (${phases:-nothing done})"
  exit "$1"
}

# examples <build> <wine prefix>: installs the build, builds examples/ against the installed
# package as a Windows user would, with the dependency cache out of sight (so the prefix alone
# must hold what the package needs; GoogleTest, which only the examples' tests use, still
# comes from the cache), and runs the examples' tests in the same Wine prefix.
examples() {
  local build="$1" wine_prefix="$2" install="$1/install" out="$1-examples"
  rm -rf "$install" "$out"
  cmake --install "$build" --prefix "$install" >/dev/null || return 1
  cmake -S "$root/examples" -B "$out" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$install" -DKIV_WINDOWS_DEPS="$install/no-dependency-cache" \
    -DGTest_DIR="$deps/lib/cmake/GTest" -DKIV_WINE_PREFIX="$wine_prefix" >/dev/null || return 1
  if grep -v GTest "$out/CMakeCache.txt" | grep -qF "$deps"; then
    echo "--- win64: the examples found something in the dependency cache:" >&2
    grep -v GTest "$out/CMakeCache.txt" | grep -F "$deps" >&2
    return 1
  fi
  cmake --build "$out" || return 1
  ctest --test-dir "$out" --output-on-failure --no-tests=error -j "$jobs"
}

"$root/scripts/setup.sh" --windows || finish 1
deps="$("$root/scripts/windows_deps.sh" x86_64)" || finish 1
phase dependencies
if ! "$root/scripts/build.sh" "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
  -DKIV_WINDOWS_DEPS="$deps"; then
  echo "--- win64: build failed"
  finish 1
fi
phase build
prefix="$build/wine-prefix"
"$root/scripts/wine.sh" boot "$prefix" || finish 1
"$root/scripts/wine.sh" start "$prefix" || finish 1
phase "Wine prefix"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs"
status=$?
phase tests
examples "$build" "$prefix" || status=1
phase examples
"$root/scripts/wine.sh" stop "$prefix"
finish "$status"
