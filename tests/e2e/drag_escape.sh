#!/usr/bin/env bash
# With --keyboard, Escape calls off a row drag, a header drag and a column resize while the
# button is still held: the canvas looks as it did before the press (no tint, mark, outline or
# moved edge), other keys do nothing until the release, and the release changes nothing.
source "$(dirname "$0")/lib.sh"
start_demo --keyboard

country_x="$(column_left country)"
x=$((country_x + 60))
row_middle() { echo $(($(row_top "$1") + 10)); }
canvas_area=("$CANVAS_X" "$CANVAS_Y" "$CANVAS_W" $((CONTROL_H - 2)))
# Pixels of the canvas that differ from an earlier screenshot.
changed_since() { "$KIV_PROBE" differ "$1" "$(shoot)" "${canvas_area[@]}" 0; }
unchanged_since() { [ "$(changed_since "$1")" -eq 0 ]; }
changed() { [ "$(changed_since "$1")" -gt 0 ]; }
highlighted() {
    [ "$("$KIV_PROBE" count "$(shoot)" "$(screen_x "$x")" "$(screen_y $(($(row_top "$1") + 2)))" \
        40 15 80BCEB 12)" -ge $((40 * 15 * 9 / 10)) ]
}

# Emma expanded, Lukas (row 3) selected, the highlight faded in.
click_at 15 "$(row_middle 0)"
wait_for_text "Emma expanded" "$CELL_FONT" "$CELL_POINTS" "Sofie Larsen"
sleep 0.6
click_at "$x" "$(row_middle 3)"
retry 30 highlighted 3 || fail "Lukas is not selected"
sleep 0.6

# held_then_escape WHAT X Y X2 Y2: presses at X Y, moves to X2 Y2 (after a first small move),
# sees the canvas change, presses Escape and sees it back as before the press, then Down, which
# must change nothing while the button is held, and releases.
held_then_escape() {
    local what="$1" before
    before="$(shoot)"
    point_at "$2" "$3"
    xdotool mousedown 1
    sleep 0.2
    point_at "$2" $(($3 + 2))
    point_at "$4" "$5"
    retry 30 changed "$before" || fail "$what: the canvas does not show the gesture"
    xdotool key Escape
    retry 30 unchanged_since "$before" ||
        fail "$what: $(changed_since "$before") pixels still differ after Escape"
    xdotool key Down
    sleep 0.3
    unchanged_since "$before" || fail "$what: Down acted while the button was held"
    xdotool mouseup 1
    sleep 0.3
    unchanged_since "$before" || fail "$what: the release changed $(changed_since "$before") pixels"
    sleep 0.6
}

held_then_escape "row drag" "$x" "$(row_middle 3)" "$x" $(($(row_top 0) + 3))
name_edge="$(column_left age)"
held_then_escape "column resize" "$name_edge" 12 $((name_edge + 60)) 12
age_middle=$((name_edge + 20))
held_then_escape "header drag" "$age_middle" 12 $((country_x + 40)) 12

# Keys act again after the release.
xdotool key Down
retry 30 highlighted 4 || fail "Down after the releases did not select Clara"
