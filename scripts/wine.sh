#!/usr/bin/env bash
# Runs Windows programs under Wine's 64-bit loader, in a prefix of their own.
#   scripts/wine.sh boot PREFIX            creates (or updates) the prefix
#   scripts/wine.sh start PREFIX           starts a wineserver that stays until `stop`
#   scripts/wine.sh stop PREFIX            stops that server and every program of the prefix
#   scripts/wine.sh run PREFIX PROGRAM [ARGS...]   runs PROGRAM (the CMake emulator)
# The `wine` command is not used: once 32-bit Wine is installed it execs a loader this kernel
# cannot start ("Exec format error"). Nothing here needs 32-bit Wine.
#
# The server and the services Wine starts with a prefix outlive the program that started
# them, and they inherit its input and output: started from a test that ctest reads through a
# pipe, they hold the pipe open and ctest waits on every test. So the prefix is booted and
# its server started here, with input and output on /dev/null, before a program runs.
set -euo pipefail

wine_dir=/usr/lib/wine
export WINELOADER="${WINELOADER:-$wine_dir/wine64}"
export WINESERVER="${WINESERVER:-$wine_dir/wineserver64}"
[ -x "$WINESERVER" ] || WINESERVER="$wine_dir/wineserver"
# No prompts to install Mono or Gecko, no fixme lines between a program's own output.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEDEBUG="${WINEDEBUG:--all}"

usage() {
  echo "usage: $0 boot|start|stop PREFIX | run PREFIX PROGRAM [ARGS...]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
command="$1"
export WINEPREFIX="$2"
shift 2
if [ ! -x "$WINELOADER" ]; then
  echo "error: $WINELOADER is missing (scripts/setup.sh --windows installs wine64)" >&2
  exit 1
fi

boot() {
  mkdir -p "$WINEPREFIX"
  "$WINELOADER" wineboot -i </dev/null >/dev/null 2>&1
  # wineboot returns before its last writes to the registry are on disk.
  "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
}

# A prefix that was never booted is booted once, under a lock: ctest starts many programs at
# once, and two first-time boots of one prefix spoil it.
ensure_booted() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    [ -f "$WINEPREFIX/system.reg" ] || boot
  ) 9>"$WINEPREFIX.lock"
}

# A server for this prefix, unless one runs: -p30 keeps it 30 s after its last program, so
# a ctest run started without `start` shares one server and leaves none behind.
ensure_server() {
  "$WINESERVER" -p30 </dev/null >/dev/null 2>&1 || true
}

case "$command" in
  boot) boot ;;
  start)
    ensure_booted
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -p </dev/null >/dev/null 2>&1
    ;;
  stop)
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
    ;;
  run)
    [ $# -ge 1 ] || usage
    ensure_booted
    ensure_server
    exec "$WINELOADER" "$@"
    ;;
  *) usage ;;
esac
