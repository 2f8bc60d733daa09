#!/usr/bin/env bash
# Installs what is missing, builds Kiv and runs every test, in stages:
#   64      64-bit build
#   32      32-bit build (through qemu-i386 where this kernel cannot run 32-bit programs)
#   asan    AddressSanitizer + UndefinedBehaviorSanitizer (leaks count as failures)
# each running every suite, the end-to-end tests of kivdemo under Xvfb included,
#   tsan    ThreadSanitizer (the first race ends the process) on the suites that run threads
#           and the end-to-end tests (see stage_tsan), and
#   examples  Kiv from the 64-bit build installed into a temporary prefix, examples/ built
#           against it as an outside project, and its tests run (kivfiles on /usr under Xvfb
#           among them)
#   fuzz    the fuzzer (clang, libFuzzer), about 3 minutes from the committed corpus
#           (tests/fuzz/run.sh; KIV_FUZZ_SECONDS changes the time)
#   win64   Kiv cross-built for 64-bit Windows (mingw-w64) and every suite run under Wine,
#           kivdemo.exe on Xvfb included, and examples/ built against the installed build with
#           the dependency cache out of sight (scripts/win64_stage.sh); only when named
# KIV_TEST_STAGES="64 asan" runs only the named stages (default: all of them but win64).
# KIV_M32_EMULATOR=qemu-i386 runs the 32-bit stage through the emulator even where the kernel
# needs none (default auto; see cmake/KivM32.cmake).
# Exits non-zero when any stage fails; prints each stage's ctest summary and wall time, and all
# the times at the end.
#
# A stage is a function stage_<name> that returns non-zero when it fails, its title in
# stage_titles and its place in all_stages (the order they run in); run_stage times it.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
all_stages="64 examples 32 asan tsan fuzz win64"
# The stages that run when KIV_TEST_STAGES names none.
default_stages="64 examples 32 asan tsan fuzz"
declare -A stage_titles=(
  [64]="64-bit"
  [examples]="examples"
  [32]="32-bit"
  [asan]="address+undefined sanitizers"
  [tsan]="thread sanitizer"
  [win64]="Windows x64 under Wine"
  [fuzz]="fuzz"
)
stages="${KIV_TEST_STAGES:-$default_stages}"
wants() { [[ " $stages " == *" $1 "* ]]; }

for name in $stages; do
  if [[ " $all_stages " != *" $name "* ]]; then
    echo "error: no stage \"$name\" (stages: $all_stages)" >&2
    exit 2
  fi
done

# mm:ss of a number of seconds
minutes() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

started=$SECONDS
setup_options=()
wants 32 && setup_options+=(--m32)
wants fuzz && setup_options+=(--fuzz)
"$root/scripts/setup.sh" "${setup_options[@]}" || exit 1
times=("$(printf '%-10s %8s' setup "$(minutes $((SECONDS - started)))")")

jobs="$(nproc)"

# No test uses the desktop's session bus: the programs start as on a machine without one
# (the accessibility layer stays off), and the tests that need a bus make their own with
# dbus-run-session, which sets this variable for them.
unset DBUS_SESSION_BUS_ADDRESS

# build <build-dir> [cmake options...]
build() {
  "$root/scripts/build.sh" "$@"
}

# run_ctest <build-dir> [ctest options...]: runs the tests and prints ctest's summary; fails
# when a test fails or when none ran (a stage whose tests cannot even be listed must not pass).
run_ctest() {
  local dir="$1" out count status
  shift
  out="$dir/ctest-output.log"
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  count="$(sed -n 's/^.*tests passed, [0-9]* tests\{0,1\} failed out of \([0-9]*\)$/\1/p' "$out" |
    tail -n 1)"
  if [ -z "$count" ] || [ "$count" -eq 0 ]; then
    echo "--- no test ran in $dir"
    return 1
  fi
  echo "--- $count tests ran in $dir"
  return "$status"
}

stage_64() {
  build "$root/build" || return 1
  run_ctest "$root/build"
}

# Installs the 64-bit build, builds examples/ against it and runs its tests.
stage_examples() {
  local build_dir="$root/build" examples="$root/build-examples" prefix status=0
  build "$build_dir" || return 1
  prefix="$(mktemp -d "${TMPDIR:-/tmp}/kiv_prefix.XXXXXX")"
  # A fresh configuration each time: the prefix is new.
  rm -rf "$examples"
  if cmake --install "$build_dir" --prefix "$prefix" >/dev/null &&
    cmake -S "$root/examples" -B "$examples" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null &&
    cmake --build "$examples"; then
    run_ctest "$examples" || status=1
  else
    status=1
  fi
  rm -rf "$prefix"
  return "$status"
}

stage_32() {
  local dir="$root/build-m32" how
  build "$dir" -DKIV_M32=ON "-DKIV_M32_EMULATOR=${KIV_M32_EMULATOR:-auto}" || return 1
  how="$(sed -n 's/^KIV_RUNS_PROGRAMS:INTERNAL=//p' "$dir/CMakeCache.txt")"
  echo "32-bit: the tests run ${how:-natively}"
  run_ctest "$dir"
}

# The sanitizers' checks make optimising the tests' own code the costliest part of this stage's
# build, and buy little: what the tests run is mostly the libraries, which keep -O2. Unoptimised
# code is checked as fully.
stage_asan() {
  build "$root/build-asan" "-DKIV_SANITIZE=address;undefined" "-DKIV_TEST_CODE_FLAGS=-O0;-g1" ||
    return 1
  run_ctest "$root/build-asan"
}

# ThreadSanitizer finds races, so this stage builds and runs what has more than one thread:
# the suites labelled threads (they start toolkit threads, the selection fade among them, or
# wake a loop from another thread) and the end-to-end tests, whose programs run on the SDL
# backend's threads. The two walks of a million nested rows in those suites check depth on
# one thread and take minutes here; every other stage runs them.
tsan_skips='^(KivModelTest\.AMillionNestedRowsWalkWithoutRecursion|KivInteractionTest\.AMillionNestedRowsCanBeClickedAndCollapsed)$'
stage_tsan() {
  build "$root/build-tsan" -DKIV_SANITIZE=thread "-DKIV_TEST_LABELS=threads;e2e" || return 1
  # A race reported in kivdemo must end it, or an end-to-end test, which stops the program at
  # its end, would never see the report.
  local -x TSAN_OPTIONS="halt_on_error=1 suppressions=$root/tests/tsan_suppressions.txt${TSAN_OPTIONS:+ $TSAN_OPTIONS}"
  run_ctest "$root/build-tsan" -E "$tsan_skips"
}

# Sets up its own packages and dependency cache, and prints the time of each of its phases.
stage_win64() {
  "$root/scripts/win64_stage.sh" "$root/build-win64"
}

stage_fuzz() {
  "$root/tests/fuzz/run.sh" "${KIV_FUZZ_SECONDS:-180}"
}

failed=()
# run_stage <name>
run_stage() {
  local name="$1" title="${stage_titles[$1]}" start=$SECONDS result=passed elapsed
  echo "=== $title ==="
  "stage_$name" || result=FAILED
  elapsed="$(minutes $((SECONDS - start)))"
  echo "--- $title: $result in $elapsed"
  [ "$result" = passed ] || failed+=("$name")
  times+=("$(printf '%-10s %8s  %s' "$name" "$elapsed" "$result")")
}

for name in $all_stages; do
  wants "$name" && run_stage "$name"
done

echo "Stage times (wall):"
printf '  %s\n' "${times[@]}"
printf '  %-10s %8s\n' all "$(minutes $((SECONDS - started)))"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All test stages passed."
