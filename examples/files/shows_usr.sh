#!/usr/bin/env bash
# kivfiles on /usr, on the real SDL window of a display of its own: the window opens and shows
# the first entries of /usr by name, read from the screen.
# Environment: KIVFILES (the program), KIV_PROBE (the screenshot reader).
set -euo pipefail
: "${KIVFILES:?KIVFILES names kivfiles}"
: "${KIV_PROBE:?KIV_PROBE names the screenshot reader}"

work="$(mktemp -d "${TMPDIR:-/tmp}/kivfiles_e2e.XXXXXX")"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$KIVFILES" /usr 2>"$work/stderr.txt" &
pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Files: /usr$' 2>/dev/null | head -n 1)" || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "kivfiles ended: $(cat "$work/stderr.txt")"
    sleep 0.1
done
[ -n "$window" ] || fail "the window \"Files: /usr\" did not appear"
info="$(xwininfo -id "$window")"
x="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
w="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
h="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"

# The first three entries as the browser orders them: by name, ignoring case.
mapfile -t expected < <(find /usr -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort -f | head -n 3)
[ ${#expected[@]} -eq 3 ] || fail "/usr has fewer than three entries"
for name in "${expected[@]}"; do
    shown=0
    for _ in $(seq 1 50); do
        import -window root "$work/shot.png"
        if "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 "$name" >/dev/null; then
            shown=1
            break
        fi
        sleep 0.1
    done
    [ "$shown" -eq 1 ] || fail "the row \"$name\" is not shown"
done
echo "kivfiles shows /usr: ${expected[*]}"
