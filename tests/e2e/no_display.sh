#!/usr/bin/env bash
# Without a display kivdemo says so in one line on stderr and exits with a non-zero code,
# instead of running where nobody sees it.
set -uo pipefail
: "${KIVDEMO:?KIVDEMO names the kivdemo to test}"
err="$(mktemp)"
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 ${KIV_EMULATOR:+"$KIV_EMULATOR"} "$KIVDEMO" 2>"$err"
status=$?
[ "$status" -ne 124 ] || { echo "FAIL: it ran without a display" >&2; exit 1; }
[ "$status" -ne 0 ] || { echo "FAIL: exit code 0 without a display" >&2; exit 1; }
lines="$(wc -l <"$err")"
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines on stderr:" >&2; cat "$err" >&2; exit 1; }
