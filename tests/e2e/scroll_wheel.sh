#!/usr/bin/env bash
# Three wheel notches over the rows scroll them up by three steps of 10 pixels.
source "$(dirname "$0")/lib.sh"
start_demo

read -r _ y0 < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Clara Weber")
point_at 250 200
wheel_down 3
moved() {
    local y
    read -r _ y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Clara Weber")
    [ "$y" -eq $((y0 - 30)) ]
}
retry 30 moved || fail "the rows did not move up by 30"
