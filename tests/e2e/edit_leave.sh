#!/usr/bin/env bash
# Clicking elsewhere during an edit asks "Save Changes in ...?"; No keeps the old text.
source "$(dirname "$0")/lib.sh"
start_demo

double_click_at 100 $(($(row_top 0) + 10))
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Ingrid Dahl"
wait_for_text "typing" "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl"
click_at $(($(column_left country) + 60)) $(($(row_top 1) + 10))
wait_for_box "leaving the edit"
box_shows "the question" "Save Changes in Emma Larsen?"
no="$(find_text "$(shoot)" "$BOX_FONT" 9 "No" "$BOX_X" "$BOX_Y" "$BOX_W" "$BOX_H")" ||
    fail "the box has no No button"
read -r no_x no_y <<<"$no"
move_pointer $((no_x + 5)) $((no_y + 4))
xdotool click 1
retry 30 box_gone || fail "No did not close the box"
wait_for_text "No keeps the old text" "$CELL_FONT" "$CELL_POINTS" "Emma Larsen"
text_gone "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl" || fail "the typed text is still shown"
