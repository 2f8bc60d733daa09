#!/usr/bin/env bash
# Builds the fuzzer with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# its own build directory and runs it from the committed corpus.
#   tests/fuzz/run.sh [seconds] [libFuzzer options...]
# seconds defaults to 300; options after it go to libFuzzer (for instance -fork=4 to run four
# processes). The committed corpus (tests/fuzz/corpus) is only read: inputs that reach new
# paths go to <build>/corpus. A crash, a sanitizer report, an invariant violation, a leak or a
# hang stops the run with a non-zero exit; the input that caused it lands in <build>/artifacts/
# (crash-*, leak-*, timeout-*, oom-*), and running the fuzzer on that file alone, with
# KIV_FUZZ_TRACE=1 set, replays it step by step (KIV_FUZZ_FRAMES=<folder> also keeps the frames
# of both halves of the differential run as PNGs). KIV_FUZZ_BUILD_DIR chooses the build directory
# (default build-fuzz).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-300}"
shift || true
build="${KIV_FUZZ_BUILD_DIR:-$root/build-fuzz}"

"$root/scripts/setup.sh" --fuzz
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIV_FUZZ=ON -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_DEMO=OFF "-DKIV_SANITIZE=address;undefined" \
  >/dev/null
cmake --build "$build" --target kiv_fuzz kiv_misuse_fuzz

mkdir -p "$build/corpus" "$build/artifacts"
echo "Fuzzing for $seconds s; findings go to $build/artifacts/"
status=0
"$build/tests/fuzz/kiv_fuzz" -max_total_time="$seconds" -timeout=60 -max_len=8192 \
  -dict="$root/tests/fuzz/kiv.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
  "$@" "$build/corpus" "$root/tests/fuzz/corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: the fuzzer found a fault (exit $status); see $build/artifacts/" >&2
  exit "$status"
fi
echo "No fault found in $seconds s."

# The misuse fuzzer: null and stale records to every operation; KIV_MISUSE_FUZZ_SECONDS (default
# 30) long, its reports of refused misuse kept out of the log. Its inputs need no corpus.
misuse_seconds="${KIV_MISUSE_FUZZ_SECONDS:-30}"
mkdir -p "$build/misuse-corpus"
echo "Misuse fuzzing for $misuse_seconds s"
status=0
"$build/tests/fuzz/kiv_misuse_fuzz" -max_total_time="$misuse_seconds" -timeout=60 -max_len=4096 \
  -close_fd_mask=2 -artifact_prefix="$build/artifacts/misuse-" -print_final_stats=1 \
  "$build/misuse-corpus" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAILED: the misuse fuzzer found a fault (exit $status); see $build/artifacts/" >&2
  exit "$status"
fi
echo "No misuse fault found in $misuse_seconds s."
