#!/usr/bin/env bash
# The window "Kiv Control" opens centred with a client area of 500 x 400.
source "$(dirname "$0")/lib.sh"
start_demo

[ "$(xdotool getwindowname "$WID")" = "Kiv Control" ] || fail "the title is wrong"
[ "$WIN_W" -eq 500 ] && [ "$WIN_H" -eq 400 ] || fail "the client area is ${WIN_W} x ${WIN_H}"
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
off_x=$((2 * WIN_X + WIN_W - screen_w))
off_y=$((2 * WIN_Y + WIN_H - screen_h))
[ "${off_x#-}" -le 1 ] && [ "${off_y#-}" -le 1 ] || fail "not centred: at $WIN_X, $WIN_Y"
[ "$MARGIN" -eq 10 ] || fail "before any size event the control is 10 pixels in, not $MARGIN"
