#!/usr/bin/env bash
# A frame paints every pixel of the canvas: after five notches down, a tick in the "Pictures"
# row (which selects it), a resize and a click on another row, nothing of the old highlight
# stays in the "Pictures" row, not even a line one pixel wide beside a column line.
source "$(dirname "$0")/lib.sh"
start_demo

# The check box sits right before the text, after the row's icon: its middle is 11 pixels left
# of the text and 6 below the text's top.
pictures_at() {
    read -r PX PY < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Pictures")
}
pictures_at
y0="$PY"
point_at 250 200
wheel_down 5
scrolled() {
    pictures_at
    [ "$PY" -eq $((y0 - 50)) ]
}
retry 30 scrolled || fail "five notches did not scroll the rows up by 50"
click_at $((PX - 11)) $((PY + 6))

# The band of the "Pictures" row right of its check box, in screen coordinates. The row keeps
# its place on the canvas through the resize (the scroll offset and the Name column's start stay),
# and its text is not found on the highlight, so the place is the one found before the click.
band() {
    echo "$(screen_x $((PX - 4))) $(screen_y $((PY - 14))) $((CANVAS_W - PX + 4)) 40"
}
highlight_in_band() {
    local area
    read -r -a area < <(band)
    probe count "$(shoot)" "${area[@]}" "$HIGHLIGHT" 12
}
selected() { [ "$(highlight_in_band)" -gt 500 ]; }
retry 30 selected || fail "ticking the box did not select the Pictures row"

xdotool windowsize "$WID" 520 420
resized() {
    read_window_geometry
    [ "$WIN_W" -eq 520 ] && [ "$WIN_H" -eq 420 ] || return 1
    locate_canvas
    [ "$MARGIN" -eq 5 ]
}
retry 50 resized || fail "the window was not resized"

read -r mx my < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Austria")
click_at $((mx + 10)) $((my + 6))
deselected() { [ "$(highlight_in_band)" -eq 0 ]; }
retry 30 deselected || fail "$(highlight_in_band) pixels of the old highlight stay in the Pictures row"
