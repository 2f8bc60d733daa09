#!/usr/bin/env bash
# Dragging the scroll bar's thumb down scrolls the rows: the person rows leave the view and the
# numbered rows come into it.
source "$(dirname "$0")/lib.sh"
start_demo

wait_for_text_gone "at the top" "$CELL_FONT" "$CELL_POINTS" "Test"
x="$(bar_centre_x)"
# The thumb starts right below the up arrow, 20 pixels down.
point_at "$x" 26
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    point_at "$x" $((26 + step * 10))
done
xdotool mouseup 1
wait_for_text "after the drag" "$CELL_FONT" "$CELL_POINTS" "Test"
text_gone "$CELL_FONT" "$CELL_POINTS" "Clara Weber" || fail "the person rows are still shown"
