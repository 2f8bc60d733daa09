#!/usr/bin/env bash
# Inside the session: starts the program, runs the client on it, ends the program.
#   drive.sh <client.py> <program> [arguments...]
set -u
client="$1"
shift
unset NO_AT_BRIDGE

"$@" &
program=$!
# pyatspi exists for Debian's own interpreter only, whatever python3 the path finds first.
/usr/bin/python3 "$client" "$program"
status=$?
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
exit "$status"
