#!/usr/bin/env bash
# kivfiles on the real SDL window of a display of its own: a double click on a folder's name
# opens the folder, as file managers do, and a second one closes it again.
# Environment: KIVFILES (the program), KIV_PROBE (the screenshot reader).
set -euo pipefail
# shellcheck source=examples/files/kivfiles_window.sh
source "$(dirname "$0")/kivfiles_window.sh"

mkdir -p "$work/tree/alpha"
echo inside >"$work/tree/alpha/inner.txt"
echo beside >"$work/tree/zeta.txt"
start_kivfiles "$work/tree" '^Files: '

gone() {
    for _ in $(seq 1 50); do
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

find_text zeta.txt >/dev/null || fail "the tree's entries are not shown"
! "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 inner.txt >/dev/null ||
    fail "the folder's entry shows before the double click"
at="$(find_text alpha)" || fail "the folder is not shown"
read -r tx ty <<<"$at"
double_click_at $((tx + 5)) $((ty + 4))
find_text inner.txt >/dev/null || fail "a double click on the folder did not open it"
sleep 0.7  # not a triple click
xdotool click --repeat 2 --delay 60 1  # in place: the folder's row, selected now
gone inner.txt || fail "a second double click did not close the folder"
kill -0 "$pid" 2>/dev/null || fail "kivfiles ended"
echo "a double click opens and closes a folder"
