#!/usr/bin/env bash
# The lock button locks the seven group rows (their texts and check boxes turn pale) and shows
# the other image; a second click unlocks all of them, the fifth included, and turns back.
source "$(dirname "$0")/lib.sh"
start_demo

group_y=$(($(row_top 3) + 10))
lock_x=$((40 + 24 + 24 + 10))
button_area=("$(screen_x $((lock_x - 10)))" "$(screen_y $((group_y - 10)))" 20 20)
# The second group row's check box follows its icon (47 wide, a gap of 4), at level 2.
pictures_top=$(($(row_top 4 1)))
box_area=("$(screen_x $((60 + 51)))" "$(screen_y $((pictures_top + 17)))" 13 13)

# Selected first, so that the row's background is the same in every picture below.
click_at 150 "$group_y"
selected() {
    [ "$(probe count "$(shoot)" "$(screen_x 160)" "$(screen_y $((group_y - 7)))" 15 1 \
        "$HIGHLIGHT" 12)" -eq 15 ]
}
retry 30 selected || fail "the group row was not selected"
sleep 0.6  # the next click this soon would be a double click

before="$(shoot)"
find_text "$before" "$CELL_FONT" "$CELL_POINTS" "Documents" >/dev/null || fail "Documents is pale"
! find_text "$before" "$CELL_FONT" "$CELL_POINTS" "System" >/dev/null || fail "System is unlocked"

# Held down, the button shows its pressed frame around the lock image; released, the toggle
# keeps that frame and the image turns to the unlock one.
point_at "$lock_x" "$group_y"
xdotool mousedown 1
pressed_frame() {
    [ "$(probe differ "$before" "$(shoot)" "${button_area[@]}" 8)" -gt 20 ]
}
retry 30 pressed_frame || fail "the pressed button shows no frame"
pressed="$(shoot)"
xdotool mouseup 1
for name in Documents Pictures Music Favourites; do
    wait_for_text_gone "locked" "$CELL_FONT" "$CELL_POINTS" "$name"
done
locked="$(shoot)"
[ "$(probe differ "$pressed" "$locked" "${button_area[@]}" 8)" -gt 10 ] ||
    fail "the lock button kept its image"
[ "$(probe differ "$before" "$locked" "${box_area[@]}" 8)" -gt 20 ] ||
    fail "the check box does not look disabled"
# The group row itself stays unlocked: its name is drawn at full strength.
TEXT_BACKGROUND="$HIGHLIGHT" find_text "$locked" "$CELL_FONT" "$CELL_POINTS" "Library" \
    >/dev/null || fail "the group row itself was locked"

sleep 0.6  # a second click this soon would be a double click
click_at "$lock_x" "$group_y"
for name in Documents Pictures Music Favourites System; do
    wait_for_text "unlocked" "$CELL_FONT" "$CELL_POINTS" "$name"
done
after="$(shoot)"
[ "$(probe differ "$before" "$after" "${button_area[@]}" 8)" -eq 0 ] ||
    fail "the lock button did not turn back"
[ "$(probe differ "$before" "$after" "${box_area[@]}" 8)" -eq 0 ] ||
    fail "the check box did not turn back"
