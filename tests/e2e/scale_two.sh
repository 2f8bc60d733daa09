#!/usr/bin/env bash
# At KIV_SCALE=2 the real window opens at twice its logical size, draws its rows twice as high,
# and a click at a device position selects the row the position shows.
source "$(dirname "$0")/lib.sh"
readonly SCALE=2
export KIV_SCALE=$SCALE
launch_demo

# 500 x 400 logical pixels.
[ "$WIN_W" -eq $((500 * SCALE)) ] && [ "$WIN_H" -eq $((400 * SCALE)) ] ||
    fail "the window is $WIN_W x $WIN_H, not $((500 * SCALE)) x $((400 * SCALE))"

# Device positions of a canvas point: the control 10 logical pixels in until the first size
# event, 5 after it, its canvas one further; the frame's corner tells which, as at scale 1.
shot="$(shoot)"
margin=5
[ "$(probe pixel "$shot" $((WIN_X + 5 * SCALE)) $((WIN_Y + 5 * SCALE)))" = \
    "$(probe pixel "$shot" "$WIN_X" "$WIN_Y")" ] && margin=10
device_x() { echo $((WIN_X + (margin + 1 + $1) * SCALE)); }
device_y() { echo $((WIN_Y + (margin + 1 + $1) * SCALE)); }
canvas_w=$((WIN_W / SCALE - 2 * margin - 23))
country_x=$((canvas_w * 70 / 100))

# "Lukas Weber", the second row: its highlight fills a device area twice as high as at 1x.
top="$(row_top 1)"
area=("$(device_x $((country_x + 20)))" "$(device_y $((top + 2)))" $((80 * SCALE)) $((15 * SCALE)))
highlighted() {
    local n
    n="$(probe count "$(shoot)" "${area[@]}" 80BCEB 12)"
    [ "$n" -ge $((80 * 15 * SCALE * SCALE * 9 / 10)) ]
}
# The rows are drawn when the first row's line under it shows, 2 device pixels thick.
rows_drawn() {
    local s
    s="$(shoot)"
    [ "$(probe count "$s" "$(device_x 40)" "$(device_y $((top - 1)))" 40 $SCALE F0F0F0 4)" -ge \
        $((40 * SCALE * 9 / 10)) ]
}
retry 50 rows_drawn || fail "the rows' grid lines are not shown at device scale"
! highlighted || fail "the row is highlighted before the click"
# The last device pixel of the row's block: a backend that took it as logical would miss.
x=$(($(device_x $((country_x + 60))) + SCALE - 1))
y=$(($(device_y $((top + 19)))  + SCALE - 1))
move_pointer "$x" "$y"
xdotool click 1
retry 30 highlighted || fail "the row under the device position is not highlighted"
