#!/usr/bin/env bash
# A click on the first row's expander shows its two children below it.
source "$(dirname "$0")/lib.sh"
start_demo

wait_for_text_gone "collapsed" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
# The expander zone lies in the 9 pixels left of the cell's text start at 20.
click_at 15 $(($(row_top 0) + 10))
wait_for_text "expanded" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
expect_row() {
    local text="$1" row="$2" indent="$3" x y top
    read -r x y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "$text")
    top="$(row_top "$row")"
    [ "$x" -eq "$indent" ] || fail "$text starts at $x, not $indent"
    [ "$y" -ge "$top" ] && [ "$y" -lt $((top + ROW_HEIGHT)) ] || fail "$text is not in row $row"
}
expect_row "Sofie Larsen" 1 40
expect_row "Jonas Larsen" 2 40
expect_row "Lukas Weber" 3 20
