#!/usr/bin/env bash
# A program whose session bus address leads nowhere: the accessibility layer declines, the
# window opens and works as without it, and closing it ends the program cleanly (exit code 0;
# under AddressSanitizer a leak at exit fails it).
#   tests/a11y/unreachable_bus.sh <program> [arguments...]
# Environment: KIV_CLOSE (the end-to-end tests' helper that sends the close request).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
if [ -z "${KIV_UNREACHABLE_BUS_INSIDE:-}" ]; then
  KIV_UNREACHABLE_BUS_INSIDE=1 exec "$here/../e2e/with_xvfb.sh" bash "$0" "$@"
fi
nowhere="$(mktemp -d "${TMPDIR:-/tmp}/kiv_no_bus.XXXXXX")"
trap 'rm -rf "$nowhere"' EXIT
unset NO_AT_BRIDGE
DBUS_SESSION_BUS_ADDRESS="unix:path=$nowhere/bus" "$@" 2>"$nowhere/stderr" &
program=$!
window=""
for _ in $(seq 1 200); do
  window="$(xdotool search --pid "$program" 2>/dev/null | head -n 1)"
  [ -n "$window" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$window" ]; then
  echo "FAIL: no window opened without a reachable bus"
  cat "$nowhere/stderr"
  kill "$program" 2>/dev/null
  exit 1
fi
"${KIV_CLOSE:?KIV_CLOSE names kiv_e2e_close}" "$window" >/dev/null 2>&1
status=0
for _ in $(seq 1 200); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$program" 2>/dev/null; then
  echo "FAIL: the program did not end when its window was closed"
  kill "$program"
  exit 1
fi
wait "$program" || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the program ended with exit code $status:"
  cat "$nowhere/stderr"
  exit 1
fi
echo "without a reachable bus the program ran and ended cleanly"
