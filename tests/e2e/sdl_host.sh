#!/usr/bin/env bash
# examples/sdl_host: Kiv in a panel of an SDL program that owns its window and its loop. A click
# on a row highlights it while the program's square keeps moving; a right click asks in a
# message box drawn into the panel, answered by Enter; a double click edits a cell; closing the
# window ends the program cleanly.
source "$(dirname "$0")/lib.sh"
: "${KIV_SDL_HOST:?KIV_SDL_HOST names the sdl_host example}"

# Where the program puts its scene and Kiv's panel in its window.
readonly SCENE=(20 20 420 500)
readonly PANEL_X=460
readonly PANEL_Y=20
readonly PANEL_W=480
readonly PANEL_H=500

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

# Closing the window ends the program cleanly.
run_built "$KIV_CLOSE" "$WID" || fail "the close request could not be sent"
retry 50 demo_ended || fail "the program did not end"
status=0
wait "$demo_pid" || status=$?
demo_pid=""
[ "$status" -eq 0 ] || fail "exit code $status"
[ ! -s "$work/stderr.txt" ] || fail "it complained: $(cat "$work/stderr.txt")"
