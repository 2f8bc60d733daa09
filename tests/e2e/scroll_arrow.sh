#!/usr/bin/env bash
# A click on the scroll bar's down arrow scrolls the rows up by one step of 10 pixels.
source "$(dirname "$0")/lib.sh"
start_demo

read -r _ y0 < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Clara Weber")
click_at "$(bar_centre_x)" $(($(bar_bottom) - 10))
moved() {
    local y
    read -r _ y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Clara Weber")
    [ "$y" -eq $((y0 - 10)) ]
}
retry 30 moved || fail "the rows did not move up by 10"
