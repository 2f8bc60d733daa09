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
# Wine takes only an absolute prefix path.
export WINEPREFIX="$(realpath -m "$2")"
shift 2
if [ ! -x "$WINELOADER" ]; then
  echo "error: $WINELOADER is missing (scripts/setup.sh --windows installs wine64)" >&2
  exit 1
fi

boot() {
  mkdir -p "$WINEPREFIX"
  # A server left from an earlier run (a `start` never stopped) would keep the wait below
  # from ever ending.
  "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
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

# The prefix's server socket, in a folder named by the prefix's device and inode, under
# /tmp/.wine-UID, or under the private folder that Debian's Wine names in the prefix's file
# "wineserver".
server_socket() {
  local ids base="/tmp/.wine-$(id -u)"
  ids="$(stat -c '%d %i' "$WINEPREFIX")"
  [ -f "$WINEPREFIX/wineserver" ] && base="/tmp/$(cat "$WINEPREFIX/wineserver")"
  # shellcheck disable=SC2086
  printf '%s/server-%x-%x/socket' "$base" $ids
}

# A server for the prefix with Wine's services under it, both on /dev/null. `linger` is
# wineserver's -p argument: empty keeps it until `stop`, a number of seconds keeps it that
# long after the last program ended.
start_server() {
  local linger="$1"
  "$WINESERVER" "-p$linger" </dev/null >/dev/null 2>&1 || true
  "$WINELOADER" wineboot </dev/null >/dev/null 2>&1 || true
}

# A program started without a running server would start one itself, on its own output.
# So a server is started first, here, unless one runs (lingering 30 s after the last program:
# a ctest run started without `start` shares one and leaves none behind).
ensure_server() {
  [ -S "$(server_socket)" ] && return 0
  (
    flock 9
    [ -S "$(server_socket)" ] || start_server 30
  ) 9>"$WINEPREFIX.lock"
}

case "$command" in
  boot) boot ;;
  start)
    ensure_booted
    "$WINESERVER" -k </dev/null >/dev/null 2>&1 || true
    "$WINESERVER" -w </dev/null >/dev/null 2>&1 || true
    start_server ""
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
