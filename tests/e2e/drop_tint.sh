#!/usr/bin/env bash
# Every release of a row drag draws the dragged subtree without its tint at once, where no drop
# was taken too: Emma (expanded) released onto itself, then on the header, with the pointer
# kept still after the release.
source "$(dirname "$0")/lib.sh"
start_demo

country_x="$(column_left country)"
x=$((country_x + 60))
row_middle() { echo $(($(row_top "$1") + 10)); }

click_at 15 "$(row_middle 0)"
wait_for_text "Emma expanded" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
sleep 0.6  # no double click
# Sofie's row, right of its texts: white, or grey while Emma's subtree is tinted.
white_in_sofie() {
    "$KIV_PROBE" count "$(shoot)" "$(screen_x "$x")" "$(screen_y $(($(row_top 1) + 3)))" 40 14 \
        FFFFFF 2
}
untinted() { [ "$(white_in_sofie)" -eq $((40 * 14)) ]; }
tinted() { [ "$(white_in_sofie)" -eq 0 ]; }
untinted || fail "Sofie's row is not white before the drag"

for release_y in $(($(row_middle 0) + 4)) 10; do
    point_at "$x" "$(row_middle 0)"
    xdotool mousedown 1
    sleep 0.2
    point_at "$x" $(($(row_middle 0) + 2))
    retry 30 tinted || fail "Emma's subtree is not tinted while it is dragged"
    point_at "$x" "$release_y"
    sleep 0.2
    xdotool mouseup 1
    retry 30 untinted || fail "the tint stays after the release at y $release_y"
    sleep 0.6
done
# Nothing moved.
read -r _ y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Lukas Weber")
[ "$y" -ge "$(row_top 3)" ] && [ "$y" -lt "$(row_top 4)" ] || fail "Lukas is not in row 3"
