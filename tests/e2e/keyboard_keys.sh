#!/usr/bin/env bash
# With --keyboard the arrows move the selection after a click, and Right expands the first row.
source "$(dirname "$0")/lib.sh"
start_demo --keyboard

country_x="$(column_left country)"
# Whether row n (rows of 20 from the top) shows the selection highlight.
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
xdotool key Down
retry 30 highlighted 2 || fail "Down did not select the next row"
retry 30 not_highlighted 1 || fail "Down left the first selection"
xdotool key Up Up
retry 30 highlighted 0 || fail "Up Up did not reach the first row"
wait_for_text_gone "collapsed" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
xdotool key Right
wait_for_text "expanded by Right" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
