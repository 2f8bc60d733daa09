#!/usr/bin/env bash
# After a message box closes, the keyboard comes back to the window: a double click opens the
# edit field with the name selected, and typing and Enter replace the name. With no window
# manager, nothing but the program itself gives the window the keyboard again.
source "$(dirname "$0")/lib.sh"
start_demo

click_at $((40 + 24 + 10)) $(($(row_top 3) + 10))  # the group row's search button
wait_for_box "search button"
key_in_box Return
retry 30 box_gone || fail "Enter did not close the box"

sleep 0.6  # a click this soon after the last would be a double click
row_y=$(($(row_top 0) + 10))
double_click_at 100 "$row_y"
# The field opens over the name with the name selected, in the highlight colour.
selected_name() {
    [ "$(probe count "$(shoot)" "$(screen_x 30)" "$(screen_y $((row_y - 3)))" 40 6 \
        0078D7 40)" -gt 20 ]
}
retry 50 selected_name || fail "the edit field did not open with the name selected"
xdotool type --delay 20 "Ingrid Dahl"
wait_for_text "typing after the box" "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl"
xdotool key Return
TEXT_BACKGROUND="$HIGHLIGHT"
wait_for_text_gone "the old name" "$CELL_FONT" "$CELL_POINTS" "Emma Larsen"
read -r x y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl")
[ "$x" -eq 20 ] && [ "$y" -lt $((row_y + 10)) ] || fail "the new name is at $x, $y"
