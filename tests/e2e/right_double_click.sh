#!/usr/bin/env bash
# A right double click on a "Test" row's "Age" cell shows that number in a message box, and
# Enter closes the box.
source "$(dirname "$0")/lib.sh"
start_demo

# 27 wheel notches of 10 pixels bring "Test10" (below 4 rows, 7 group rows and 10 test rows)
# to 363 in a view of 378.
point_at 200 200
wheel_down 27
top=$(($(row_top 14 7) - 270))
wait_for_text "scrolled" "$CELL_FONT" "$CELL_POINTS" "Test10"
read -r _ y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Test10")
[ "$y" -ge "$top" ] && [ "$y" -lt $((top + ROW_HEIGHT)) ] || fail "Test10 is at y $y, not in $top"

age_x=$(($(column_left age) + 22))
double_click_at "$age_x" $((top + 10)) 3
wait_for_box "right double click"
box_shows "the box" "10"
# The number alone: not the row's name, nor a neighbour's number.
for other in Test 11; do
    text_gone "$BOX_FONT" 9 "$other" "$BOX_X" "$BOX_Y" "$BOX_W" "$BOX_H" || fail "the box shows $other"
done
key_in_box Return
retry 30 box_gone || fail "Enter did not close the box"
# The control's next passes (here for a pointer move) must not ask again.
point_at "$age_x" $((top + 12))
sleep 0.5
box_gone || fail "a second box opened"
