#!/usr/bin/env bash
# Runs an accessibility client against a program on a display and a session bus of its own:
#   tests/a11y/session.sh <client.py> <program> [arguments...]
# Xvfb picks its own display (with_xvfb.sh), dbus-run-session starts a private session bus (the
# accessibility bus is started from it on demand); one display per run, since sessions on one
# display would share one accessibility bus. The client gets the program's process id.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: $0 <client.py> <program> [arguments...]" >&2
  exit 2
fi
for tool in dbus-run-session /usr/bin/python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$0: $tool is not installed" >&2
    exit 127
  fi
done
exec "$here/../e2e/with_xvfb.sh" dbus-run-session -- bash "$here/drive.sh" "$@"
