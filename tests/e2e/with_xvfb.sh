#!/usr/bin/env bash
# Runs a command on a virtual X display of its own: starts Xvfb on a free display number
# (screen 1280 x 1024, 24 bits), runs the command with DISPLAY set, stops Xvfb and exits with
# the command's exit code.
#   tests/e2e/with_xvfb.sh <command> [arguments...]
# Xvfb picks the display number itself (-displayfd), so several runs can go side by side, and
# keeps running between clients (-noreset), so that a program may connect again.
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "$0: Xvfb is not installed" >&2
  exit 127
fi

work="$(mktemp -d)"
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  fi
  rm -rf "$work"
}
trap stop_xvfb EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!

# Xvfb writes the display number once it accepts clients.
display=""
for _ in $(seq 1 200); do
  display="$(head -n 1 "$work/display" 2>/dev/null)"
  [ -n "$display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then break; fi
  sleep 0.05
done
if [ -z "$display" ]; then
  echo "$0: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 125
fi

DISPLAY=":$display" "$@"
status=$?
exit "$status"
