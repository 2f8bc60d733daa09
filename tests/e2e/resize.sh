#!/usr/bin/env bash
# Resizing the window fits the control to it with a margin of 5, and the columns follow. Xvfb
# has no window manager to maximise a window, so the window is resized as a maximise would.
source "$(dirname "$0")/lib.sh"
start_demo

country_text_x() { echo $(((CANVAS_W * 7 + 5) / 10 + 4)); }  # the column's start plus padding
read -r x _ < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Denmark")
[ $((x - $(country_text_x))) -le 1 ] && [ $(($(country_text_x) - x)) -le 1 ] ||
    fail "before: Denmark at $x, not $(country_text_x)"

xdotool windowsize "$WID" 700 560
resized() {
    read_window_geometry
    [ "$WIN_W" -eq 700 ] && [ "$WIN_H" -eq 560 ]
}
retry 50 resized || fail "the window was not resized"
fitted() {
    locate_canvas
    [ "$MARGIN" -eq 5 ] && [ "$CONTROL_W" -eq 690 ] || return 1
    local found
    found="$(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Denmark")" || return 1
    read -r x _ <<<"$found"
    [ $((x - $(country_text_x))) -le 1 ] && [ $(($(country_text_x) - x)) -le 1 ]
}
retry 50 fitted || fail "the control does not fill the resized window (Denmark at $x)"
# The scroll bar moved to the new right edge.
bar="$(probe count "$(shoot)" "$(screen_x "$(bar_centre_x)")" "$(screen_y 100)" 1 100 \
    FFFFFF 10)"
[ "$bar" -lt 50 ] || fail "no scroll bar at the new right edge"
