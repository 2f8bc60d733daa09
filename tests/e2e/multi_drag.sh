#!/usr/bin/env bash
# With --multi-select a drag moves exactly the selected rows, in their order, even when the
# pointer's first move after the press already lies on another row: Test0 and Test2 selected,
# Test2 pressed, the pointer jumps onto Test1 and then onto Emma; the release makes Test0 and
# Test2 Emma's last children, and Test1 stays where it was.
source "$(dirname "$0")/lib.sh"
start_demo --multi-select

country_x="$(column_left country)"
x=$((country_x + 60))
row_middle() { echo $(($(row_top "$1") + 10)); }

# Lukas collapsed: Emma, Lukas, Test0, Test1, Test2 are the rows 0 to 4.
wait_for_text "Lukas expanded" "$CELL_FONT" "$CELL_POINTS" "Clara Weber"
click_at 15 "$(row_middle 1)"
wait_for_text_gone "Lukas collapsed" "$CELL_FONT" "$CELL_POINTS" "Clara Weber"
sleep 0.6  # no double clicks
click_at "$x" "$(row_middle 2)"
sleep 0.6
point_at "$x" "$(row_middle 4)"
xdotool keydown ctrl click 1 keyup ctrl
sleep 0.6

point_at "$x" "$(row_middle 4)"
xdotool mousedown 1
sleep 0.2
point_at "$x" "$(row_middle 3)"
sleep 0.2
point_at "$x" "$(row_middle 0)"
sleep 0.2
xdotool mouseup 1
sleep 0.3

# Emma expanded: Sofie, Jonas, then the dropped rows, one level in; then Lukas and Test1.
click_at 15 "$(row_middle 0)"
wait_for_text "Emma expanded" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
# Test1's place tells the level: its text starts 20 pixels further right one level down.
read -r level0_x _ < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Lukas Weber")
# The moved rows stay selected, so their texts lie on the highlight.
expect_row() {
    local text="$1" row="$2" background="${3:-FFFFFF}" x y top
    read -r x y < <(TEXT_BACKGROUND="$background" canvas_position_of "$CELL_FONT" "$CELL_POINTS" \
        "$text")
    top="$(row_top "$row")"
    [ "$y" -ge "$top" ] && [ "$y" -lt $((top + ROW_HEIGHT)) ] || fail "$text is not in row $row"
    echo "$x"
}
[ "$(expect_row "Lukas Weber" 5)" -eq "$level0_x" ] || fail "Lukas moved"
test0_x="$(expect_row Test0 3 "$HIGHLIGHT")"
test2_x="$(expect_row Test2 4 "$HIGHLIGHT")"
test1_x="$(expect_row Test1 6)"
[ "$test0_x" -eq "$test2_x" ] || fail "Test0 and Test2 are not on one level"
[ $((test0_x - test1_x)) -eq 20 ] || fail "Test0 is not one level below Test1 ($test0_x, $test1_x)"
