#!/usr/bin/env bash
# A double click on a "Name" cell opens the edit field; typing and Enter change the cell.
source "$(dirname "$0")/lib.sh"
start_demo

row_y=$(($(row_top 0) + 10))
double_click_at 100 "$row_y"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Ingrid Dahl"
wait_for_text "typing" "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl"
xdotool key Return
# Closing the field uncovers the canvas below it, which repaints with the cell's new text.
# The double click selected the row, so its cells are drawn on the highlight.
TEXT_BACKGROUND="$HIGHLIGHT"
wait_for_text_gone "the old name" "$CELL_FONT" "$CELL_POINTS" "Emma Larsen"
# The cell itself shows the new text where the name always starts; no question was asked.
read -r x y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Ingrid Dahl")
[ "$x" -eq 20 ] && [ "$y" -lt $((row_y + 10)) ] || fail "the new name is at $x, $y"
! other_window >/dev/null || fail "Enter asked a question"
