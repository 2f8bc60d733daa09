#!/usr/bin/env bash
# A drag that leaves the window ends where its button is released, also when the window does
# not have the keyboard focus (as after a message box when nothing gives it back): the thumb
# dragged out of the window and released there no longer follows the pointer once it is back.
source "$(dirname "$0")/lib.sh"
start_demo

# The keyboard goes to the root window: the program's window has lost the focus.
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')"
[ "$(xdotool getwindowfocus 2>/dev/null)" != "$WID" ] || fail "the window still has the focus"

wait_for_text_gone "at the top" "$CELL_FONT" "$CELL_POINTS" "Test"
x="$(bar_centre_x)"
point_at "$x" 26  # the thumb, right below the up arrow
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
    point_at "$x" $((26 + step * 10))
done
wait_for_text "dragged down" "$CELL_FONT" "$CELL_POINTS" "Test"
# Out to the right of the window, and released there.
move_pointer $((WIN_X + WIN_W + 60)) "$(screen_y 200)"
sleep 0.2
xdotool mouseup 1
sleep 0.3

# Back over the bar with no button held, up to where the drag began: the list stays.
for step in 6 5 4 3 2 1 0; do
    point_at "$x" $((26 + step * 10))
    sleep 0.05
done
sleep 0.5
text_shown "$CELL_FONT" "$CELL_POINTS" "Test" >/dev/null ||
    fail "the thumb followed the pointer after the release"
text_gone "$CELL_FONT" "$CELL_POINTS" "Clara Weber" || fail "the list went back to the top"
