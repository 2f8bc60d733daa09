#!/usr/bin/env bash
# kivfiles on the real SDL window of a display of its own: a double click on a folder's name
# opens the folder, as file managers do, and a second one closes it again.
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

mkdir -p "$work/tree/alpha"
echo inside >"$work/tree/alpha/inner.txt"
echo beside >"$work/tree/zeta.txt"
"$KIVFILES" "$work/tree" 2>"$work/stderr.txt" &
pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Files: ' 2>/dev/null | awk 'NR == 1')" || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "kivfiles ended: $(cat "$work/stderr.txt")"
    sleep 0.1
done
[ -n "$window" ] || fail "the window did not appear"
info="$(xwininfo -id "$window")"
x="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
w="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
h="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"

# where NAME: the text's place in the window, as "X Y", within five seconds; fails if not shown.
where() {
    local i
    for i in $(seq 1 50); do
        import -window root "$work/shot.png"
        if "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 "$1"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
gone() {
    local i
    for i in $(seq 1 50); do
        import -window root "$work/shot.png"
        if ! "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 "$1" \
            >/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
double_click_at() {
    xdotool mousemove --sync "$1" "$2"
    sleep 0.2
    xdotool click --repeat 2 --delay 60 1
}

where zeta.txt >/dev/null || fail "the tree's entries are not shown"
! "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 inner.txt >/dev/null ||
    fail "the folder's entry shows before the double click"
at="$(where alpha)" || fail "the folder is not shown"
read -r tx ty <<<"$at"
double_click_at $((tx + 5)) $((ty + 4))
where inner.txt >/dev/null || fail "a double click on the folder did not open it"
sleep 0.7  # not a triple click
xdotool click --repeat 2 --delay 60 1  # in place: the folder's row, selected now
gone inner.txt || fail "a second double click did not close the folder"
kill -0 "$pid" 2>/dev/null || fail "kivfiles ended"
echo "a double click opens and closes a folder"
