#!/usr/bin/env bash
# Clicking a row selects it: its cells take the highlight colour, half blended over white.
source "$(dirname "$0")/lib.sh"
start_demo

top="$(row_top 1)"  # "Lukas Weber", below the collapsed first row
country_x="$(column_left country)"
area=("$(screen_x $((country_x + 20)))" "$(screen_y $((top + 2)))" 80 15)
highlighted() {
    local n
    n="$(probe count "$(shoot)" "${area[@]}" 80BCEB 12)"
    [ "$n" -ge $((80 * 15 * 9 / 10)) ]
}
! highlighted || fail "the row is highlighted before the click"
click_at $((country_x + 60)) $((top + 10))
retry 30 highlighted || fail "the clicked row is not highlighted"
