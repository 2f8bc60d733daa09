#!/usr/bin/env bash
# With --multi-select a Shift+click selects every row from the clicked one to the anchor.
source "$(dirname "$0")/lib.sh"
start_demo --keyboard --multi-select

country_x="$(column_left country)"
highlighted() {
    local top n
    top="$(row_top "$1")"
    # Right of the country names, which would cover part of the highlight.
    n="$(probe count "$(shoot)" "$(screen_x $((country_x + 60)))" \
        "$(screen_y $((top + 2)))" 40 15 80BCEB 12)"
    [ "$n" -ge $((40 * 15 * 9 / 10)) ]
}
not_highlighted() { ! highlighted "$1"; }

click_at $((country_x + 60)) $(($(row_top 1) + 10))
retry 30 highlighted 1 || fail "the clicked row is not highlighted"
sleep 0.6  # not a double click
point_at $((country_x + 60)) $(($(row_top 3) + 10))
xdotool keydown shift click 1 keyup shift
for row in 1 2 3; do
    retry 30 highlighted "$row" || fail "row $row is not in the Shift+click range"
done
not_highlighted 0 || fail "the row above the range is highlighted"
not_highlighted 4 || fail "the row below the range is highlighted"
