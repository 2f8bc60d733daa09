#!/usr/bin/env bash
# Click-to-pixel latency of kivdemo and of examples/sdl_host, each on an X display of its own:
# the same row click, timed from the click (xdotool) to the first changed pixel of the row.
#
#   bash bench/latency/run.sh [build-dir] [clicks]
#
# The build directory (build/ by default) must hold kivdemo, sdl_host and kiv_click_latency
# (configure it with -DKIV_BUILD_BENCH=ON). sdl_host runs with SDL's default renderer and with
# the software one (SDL_RENDER_DRIVER=software, as the end-to-end test runs it).
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Inside the display: starts the program, finds its window and clicks two rows in turn.
if [ "${1:-}" = "--on-display" ]; then
  shift
  what="$1" program="$2" clicks="$3" probe="$4"
  work="$(mktemp -d)"
  (cd "$work" && exec "$program") 2>"$work/stderr.txt" &
  pid=$!
  trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
  name='^Kiv Control$'
  [ "$what" = sdl_host ] && name='^Kiv in an SDL host$'
  window=""
  for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)" || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "error: $what did not open its window" >&2; exit 1; }
  sleep 1.5  # the first rows drawn, the start-up settled
  info="$(xwininfo -id "$window")"
  x="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
  y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
  # Canvas origins: kivdemo's control 10 into the window, sdl_host's panel at 460, 20; both
  # one pixel further in. Rows of 20 under a header of 24.
  if [ "$what" = kivdemo ]; then
    cx=$((x + 11 + 300)) cy=$((y + 11 + 24 + 20 + 10))
  else
    cx=$((x + 461 + 100)) cy=$((y + 21 + 24 + 3 * 20 + 10))
  fi
  "$probe" "$cx" "$cy" "$cx" $((cy + 20)) "$clicks" | tail -n 2
  exit 0
fi

build="$(cd "${1:-$repo/build}" && pwd)"
clicks="${2:-20}"
probe="$build/bench/kiv_click_latency"
for program in "$build/demo/kivdemo" "$build/examples/sdl_host/sdl_host" "$probe"; do
  [ -x "$program" ] || { echo "error: $program is missing" >&2; exit 1; }
done

# The program is killed at the end, which may end the display's run with a signal's status.
run() {
  bash "$repo/tests/e2e/with_xvfb.sh" bash "${BASH_SOURCE[0]}" --on-display "$@" || true
}
echo "kivdemo:"
run kivdemo "$build/demo/kivdemo" "$clicks" "$probe"
echo "sdl_host, SDL's default renderer:"
run sdl_host "$build/examples/sdl_host/sdl_host" "$clicks" "$probe"
echo "sdl_host, SDL's software renderer:"
SDL_RENDER_DRIVER=software run sdl_host "$build/examples/sdl_host/sdl_host" "$clicks" "$probe"
