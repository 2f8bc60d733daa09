#!/usr/bin/env bash
# Inside the session: starts the program, runs the client on it, then closes the program's
# window as a window manager would and expects a clean end (exit code 0, so that a sanitizer's
# report at exit, a leak among them, fails the test).
#   drive.sh <client.py> <program> [arguments...]
# Environment: KIV_CLOSE (the end-to-end tests' helper that sends the close request).
set -u
client="$1"
shift
unset NO_AT_BRIDGE
"$@" 2>"${TMPDIR:-/tmp}/kiv_a11y_stderr.$$" &
program=$!
# pyatspi exists for Debian's own interpreter only, whatever python3 the path finds first.
/usr/bin/python3 "$client" "$program"
status=$?

ended=0
for wid in $(xdotool search --pid "$program" 2>/dev/null); do
  "${KIV_CLOSE:?KIV_CLOSE names kiv_e2e_close}" "$wid" >/dev/null 2>&1
done
for _ in $(seq 1 200); do
  if ! kill -0 "$program" 2>/dev/null; then
    ended=1
    break
  fi
  sleep 0.05
done
if [ "$ended" -eq 0 ]; then
  echo "FAIL: the program did not end when its window was closed"
  kill "$program" 2>/dev/null
  status=1
fi
program_status=0
wait "$program" 2>/dev/null || program_status=$?
if [ "$ended" -eq 1 ] && [ "$program_status" -ne 0 ]; then
  echo "FAIL: the program ended with exit code $program_status:"
  cat "${TMPDIR:-/tmp}/kiv_a11y_stderr.$$"
  status=1
fi
rm -f "${TMPDIR:-/tmp}/kiv_a11y_stderr.$$"
exit "$status"
