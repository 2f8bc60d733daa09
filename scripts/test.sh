#!/usr/bin/env bash
# Installs what is missing, builds Kiv and runs every test, in stages:
#   64      64-bit build
#   32      32-bit build
#   asan    AddressSanitizer + UndefinedBehaviorSanitizer (leaks count as failures)
#   tsan    ThreadSanitizer (the first race ends the process)
# each running every suite, the end-to-end tests of kivdemo under Xvfb included, and
#   examples  Kiv from the 64-bit build installed into a temporary prefix, examples/ built
#           against it as an outside project, and its tests run (kivfiles on /usr under Xvfb
#           among them)
#   fuzz    the fuzzer (clang, libFuzzer), about 3 minutes from the committed corpus
#           (tests/fuzz/run.sh; KIV_FUZZ_SECONDS changes the time)
#   win64   Kiv cross-built for 64-bit Windows (mingw-w64) and every suite run under Wine,
#           kivdemo.exe on Xvfb included (scripts/win64_stage.sh); only when named
# KIV_TEST_STAGES="64 asan" runs only the named stages (default: all of them but win64).
# Exits non-zero when any stage fails; prints each stage's ctest summary.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
stages="${KIV_TEST_STAGES:-64 examples 32 asan tsan fuzz}"
wants() { [[ " $stages " == *" $1 "* ]]; }

setup_options=(--m32)
wants fuzz && setup_options+=(--fuzz)
"$root/scripts/setup.sh" "${setup_options[@]}" || exit 1

failed=()
jobs="$(nproc)"

# stage <name> <build-dir> <ctest-args> [-- cmake options...]
stage() {
  local name="$1" dir="$2" ctest_args="$3"
  shift 3
  [ "${1:-}" = "--" ] && shift
  echo "=== $name ==="
  if ! "$root/scripts/build.sh" "$dir" "$@"; then
    echo "--- $name: build failed"
    failed+=("$name (build)")
    return
  fi
  # shellcheck disable=SC2086
  if ! ctest --test-dir "$dir" --output-on-failure -j "$jobs" $ctest_args; then
    failed+=("$name")
  fi
}

# examples_stage <build-dir>: installs the build, builds examples/ against it, runs its tests.
examples_stage() {
  local build="$1" examples="$root/build-examples" prefix
  echo "=== examples ==="
  if ! "$root/scripts/build.sh" "$build"; then
    failed+=("examples (build)")
    return
  fi
  prefix="$(mktemp -d "${TMPDIR:-/tmp}/kiv_prefix.XXXXXX")"
  # A fresh configuration each time: the prefix is new.
  rm -rf "$examples"
  if cmake --install "$build" --prefix "$prefix" >/dev/null &&
    cmake -S "$root/examples" -B "$examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null &&
    cmake --build "$examples"; then
    ctest --test-dir "$examples" --output-on-failure -j "$jobs" || failed+=("examples")
  else
    failed+=("examples (build)")
  fi
  rm -rf "$prefix"
}

wants 64 && stage "64-bit" "$root/build" ""
wants examples && examples_stage "$root/build"
wants 32 && stage "32-bit" "$root/build-m32" "" -- -DKIV_M32=ON
wants asan && stage "address+undefined sanitizers" "$root/build-asan" "" \
  -- "-DKIV_SANITIZE=address;undefined"
# A race reported in kivdemo must end it, or an end-to-end test, which stops the program at its
# end, would never see the report.
export TSAN_OPTIONS="halt_on_error=1${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
wants tsan && stage "thread sanitizer" "$root/build-tsan" "" -- -DKIV_SANITIZE=thread
if wants win64; then
  echo "=== win64 ==="
  "$root/scripts/win64_stage.sh" "$root/build-win64" || failed+=("win64")
fi
if wants fuzz; then
  echo "=== fuzz ==="
  "$root/tests/fuzz/run.sh" "${KIV_FUZZ_SECONDS:-180}" || failed+=("fuzz")
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed."
