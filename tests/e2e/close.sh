#!/usr/bin/env bash
# Closing the window (the close request a window manager sends, WM_DELETE_WINDOW) ends the
# program with exit code 0.
source "$(dirname "$0")/lib.sh"
start_demo

run_built "$KIV_CLOSE" "$WID" || fail "the close request could not be sent"
retry 50 demo_ended || fail "the program did not end"
status=0
wait "$demo_pid" || status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "exit code $status"
[ ! -s "$work/stderr.txt" ] || fail "it complained: $(cat "$work/stderr.txt")"
