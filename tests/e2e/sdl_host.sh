#!/usr/bin/env bash
# examples/sdl_host: Kiv in a panel of an SDL program that owns its window and its loop. A click
# on a row highlights it while the program's square keeps moving; a right click asks in a
# message box drawn into the panel, answered by Enter; a double click edits a cell; closing the
# window ends the program cleanly.
source "$(dirname "$0")/lib.sh"
: "${KIV_SDL_HOST:?KIV_SDL_HOST names the sdl_host example}"

# Where the program puts its scene and Kiv's panel in a window of W x H (layout.cpp): side by
# side, margins of a fifteenth of the shorter side (4 to 20), the panel 8/15 of the room.
lay_out() {
    local w="$1" h="$2" margin room scene_w
    margin=$(((w < h ? w : h) / 15))
    margin=$((margin < 4 ? 4 : (margin > 20 ? 20 : margin)))
    room=$((w - 3 * margin))
    PANEL_W=$((room * 8 / 15))
    scene_w=$((room - PANEL_W))
    PANEL_X=$((2 * margin + scene_w))
    PANEL_Y=$margin
    PANEL_H=$((h - 2 * margin))
    SCENE=("$margin" "$margin" "$scene_w" "$PANEL_H")
}
lay_out 960 540

# SDL's software renderer, straight to the X server: Xvfb's OpenGL is Mesa's llvmpipe, whose
# threads are nothing of Kiv's and which the thread sanitizer build cannot see into.
export SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0
(cd "$work" && exec ${KIV_EMULATOR:+"$KIV_EMULATOR"} "$KIV_SDL_HOST") 2>"$work/stderr.txt" &
demo_pid=$!
retry 100 window_named '^Kiv in an SDL host$' || fail "the program's window did not appear"
WID="$(window_named '^Kiv in an SDL host$')"
read_window_geometry
# The control's canvas starts 1 pixel into the panel, inside the control's frame.
CANVAS_X=$((WIN_X + PANEL_X + 1))
CANVAS_Y=$((WIN_Y + PANEL_Y + 1))
wait_for_text "the first row" "$CELL_FONT" "$CELL_POINTS" "Item 0" \
    $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) "$PANEL_W" "$PANEL_H"

scene_area() {
    echo "$((WIN_X + SCENE[0]))" "$((WIN_Y + SCENE[1]))" "${SCENE[2]}" "${SCENE[3]}"
}
# The square moved between two screenshots.
square_moves() {
    local before after
    before="$(shoot)"
    sleep 0.2
    after="$(shoot)"
    # shellcheck disable=SC2046
    [ "$(probe differ "$before" "$after" $(scene_area) 16)" -gt 100 ]
}

top="$(row_top 3)"
area=("$(screen_x 100)" "$(screen_y $((top + 2)))" 60 15)
highlighted() {
    local n
    n="$(probe count "$(shoot)" "${area[@]}" 80BCEB 12)"
    [ "$n" -ge $((60 * 15 * 9 / 10)) ]
}
square_moves || fail "the square does not move"
! highlighted || fail "the row is highlighted before the click"
click_at 100 $((top + 10))
retry 30 highlighted || fail "the clicked row is not highlighted"
square_moves || fail "the square stopped moving after the click"

# A right click asks from inside the control's callback; the square moves on meanwhile.
click_at 100 $(($(row_top 6) + 10)) 3
panel_text() {
    find_text "$(shoot)" "$BOX_FONT" 9 "$1" $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) \
        "$PANEL_W" "$PANEL_H"
}
TEXT_BACKGROUND=FFFFFF retry 50 panel_text 'Mark "Item 6"?' || fail "no question in the panel"
square_moves || fail "the square stopped moving while the box is open"
xdotool key Return
wait_for_text "the answer" "$CELL_FONT" "$CELL_POINTS" "marked" \
    $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) "$PANEL_W" "$PANEL_H"

# A double click on an "Item" cell edits it.
double_click_at 100 $(($(row_top 8) + 10))
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "Renamed"
xdotool key Return
wait_for_text_gone "the old name" "$CELL_FONT" "$CELL_POINTS" "Item 8" \
    $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) "$PANEL_W" "$PANEL_H"
TEXT_BACKGROUND="$HIGHLIGHT" wait_for_text "the new name" "$CELL_FONT" "$CELL_POINTS" "Renamed" \
    $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) "$PANEL_W" "$PANEL_H"

# The window follows resizing: the scene and the panel are laid out anew, the control fills the
# panel. Xvfb has no window manager, so the window is moved and resized as one would.
resize_to() {
    xdotool windowmove "$WID" 0 0 windowsize "$WID" "$1" "$2"
    sized() {
        read_window_geometry
        [ "$WIN_X" -eq 0 ] && [ "$WIN_Y" -eq 0 ] && [ "$WIN_W" -eq "$1" ] && [ "$WIN_H" -eq "$2" ]
    }
    retry 50 sized "$1" "$2" || fail "the window was not made $1 x $2"
    lay_out "$1" "$2"
    CANVAS_X=$((WIN_X + PANEL_X + 1))
    CANVAS_Y=$((WIN_Y + PANEL_Y + 1))
}
panel_shows() {
    wait_for_text "$1" "$CELL_FONT" "$CELL_POINTS" "$2" \
        $((WIN_X + PANEL_X)) $((WIN_Y + PANEL_Y)) "$PANEL_W" "$PANEL_H"
}

resize_to 1200 900
# 41 rows fit in the taller panel, and they fill its width.
panel_shows "a row near the new bottom" "Item 38"
square_moves || fail "the square does not move in the larger scene"
# The scene's ground below where the old window ended, at either of two places (the square
# may cover one).
scene_ground() {
    local shot
    shot="$(shoot)"
    [ "$("$KIV_PROBE" count "$shot" $((WIN_X + 30)) $((WIN_Y + 850)) 10 10 182848 8)" -ge 90 ] ||
        [ "$("$KIV_PROBE" count "$shot" $((WIN_X + 480)) $((WIN_Y + 850)) 10 10 182848 8)" -ge 90 ]
}
scene_ground || fail "the scene does not reach down to the larger window's bottom"

resize_to 400 300
panel_shows "the first row in the small panel" "Item 0"
# The Note column, the last 35 % of the canvas (the panel less the frame and the bar).
note_x=$(((PANEL_W - 23) * 65 / 100 + 4))
top="$(row_top 5)"
area=("$(screen_x "$note_x")" "$(screen_y $((top + 2)))" 20 15)
small_highlighted() {
    [ "$("$KIV_PROBE" count "$(shoot)" "${area[@]}" 80BCEB 12)" -ge $((20 * 15 * 9 / 10)) ]
}
! small_highlighted || fail "the row is highlighted before the click in the small panel"
click_at $((note_x + 10)) $((top + 10))
retry 30 small_highlighted || fail "a row of the small panel does not answer a click"

# Closing the window ends the program cleanly.
run_built "$KIV_CLOSE" "$WID" || fail "the close request could not be sent"
retry 50 demo_ended || fail "the program did not end"
status=0
wait "$demo_pid" || status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "exit code $status"
[ ! -s "$work/stderr.txt" ] || fail "it complained: $(cat "$work/stderr.txt")"
