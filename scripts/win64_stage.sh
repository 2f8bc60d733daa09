#!/usr/bin/env bash
# The win64 test stage: Kiv cross-built for 64-bit Windows with mingw-w64, and every suite run
# under Wine, the end-to-end checks of kivdemo.exe on Xvfb among them.
#   scripts/win64_stage.sh [build-dir]      (default build-win64/)
# Sets up the Debian packages and the dependency cache (scripts/windows_deps.sh), configures
# with the toolchain file, builds, boots a Wine prefix in the build folder, starts its server
# on /dev/null, runs ctest and stops the server. Prints its wall time; exits non-zero when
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
"$root/scripts/wine.sh" stop "$prefix"
phase tests
finish "$status"
