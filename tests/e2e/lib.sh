# Shared by the end-to-end checks: starts kivdemo on the display the check runs on, finds its
# window and the control in it, acts with xdotool and reads screenshots with kiv_e2e_probe.
#
# Positions come from the control's layout: the control sits 10 pixels into the client area
# until the first size event, 5 afterwards; its canvas starts 1 pixel further in; the header is
# 24 pixels high and a row 20 (a group row 47). Canvas coordinates are turned into screen ones
# by screen_x / screen_y.
#
# Environment: KIVDEMO (the program), KIV_PROBE, KIV_CLOSE (the helpers), and optionally
# KIV_E2E_ARTIFACTS, a folder that keeps the screenshots of a failed check, and KIV_EMULATOR,
# the program that runs the build's programs (qemu-i386 for a 32-bit build on a kernel that
# cannot execute 32-bit programs), and KIV_E2E_PATIENCE (see retry).
set -euo pipefail

: "${KIVDEMO:?KIVDEMO names the kivdemo to test}"
: "${KIV_PROBE:?KIV_PROBE names kiv_e2e_probe}"
: "${KIV_CLOSE:?KIV_CLOSE names kiv_e2e_close}"

readonly HEADER_HEIGHT=24
readonly ROW_HEIGHT=20
readonly GROUP_ROW_HEIGHT=47
readonly CELL_FONT=Arial
readonly CELL_POINTS=8
readonly BOX_FONT=default
# A selected row's background: the highlight colour at half strength over white.
readonly HIGHLIGHT=7FBBEB

work="$(mktemp -d "${TMPDIR:-/tmp}/kiv_e2e.XXXXXX")"
demo_pid=""
WID=""

cleanup() {
    local status=$?
    if [ -n "$demo_pid" ] && kill -0 "$demo_pid" 2>/dev/null; then
        kill "$demo_pid" 2>/dev/null || true
        wait "$demo_pid" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ] && [ -n "${KIV_E2E_ARTIFACTS:-}" ]; then
        mkdir -p "$KIV_E2E_ARTIFACTS"
        cp "$work"/*.png "$KIV_E2E_ARTIFACTS"/ 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Under an emulator the helpers are reached through small scripts that start them through it,
# so that a check calls "$KIV_PROBE" and "$KIV_CLOSE" the same way in every build.
if [ -n "${KIV_EMULATOR:-}" ]; then
    printf '#!/usr/bin/env bash\nexec %q %q "$@"\n' "$KIV_EMULATOR" "$KIV_PROBE" >"$work/probe"
    printf '#!/usr/bin/env bash\nexec %q %q "$@"\n' "$KIV_EMULATOR" "$KIV_CLOSE" >"$work/close"
    chmod +x "$work/probe" "$work/close"
    KIV_PROBE="$work/probe"
    KIV_CLOSE="$work/close"
fi
probe() { "$KIV_PROBE" "$@"; }

# Runs a command every 0.1 s until it succeeds; fails after the given number of tries, times
# KIV_E2E_PATIENCE (the build's time-limit factor: a sanitized or emulated program reacts
# several times slower, and a loaded machine slower still).
retry() {
    local tries=$(($1 * ${KIV_E2E_PATIENCE:-1}))
    shift
    local i
    for ((i = 0; i < tries; i++)); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    return 1
}

# The first shown window with a name matching the pattern (a window that is being replaced may
# still be listed, so it must also answer as mapped).
window_named() {
    local w
    for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        if xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# Starts kivdemo from an empty working directory, so it finds its icons beside itself. With
# --no-images it runs as a copy in that directory, where no icons are anywhere. Further
# arguments go to kivdemo.
start_demo() {
    launch_demo "$@"
    wait_for_text "the first row" "$CELL_FONT" "$CELL_POINTS" "Emma Larsen" \
        "$WIN_X" "$WIN_Y" "$WIN_W" "$WIN_H"
    locate_canvas
}

# Starts kivdemo as start_demo does and waits for its window, without reading its contents.
launch_demo() {
    local program="$KIVDEMO"
    if [ "${1:-}" = "--no-images" ]; then
        cp "$KIVDEMO" "$work/kivdemo"
        program="$work/kivdemo"
        shift
    fi
    (cd "$work" && exec ${KIV_EMULATOR:+"$KIV_EMULATOR"} "$program" "$@") 2>"$work/stderr.txt" &
    demo_pid=$!
    retry 100 window_named '^Kiv Control$' || fail "the window \"Kiv Control\" did not appear"
    WID="$(window_named '^Kiv Control$')"
    read_window_geometry
}

# WIN_X, WIN_Y: the client area's screen position; WIN_W, WIN_H: its size (no window manager
# means no frame, so the window is its client area).
read_window_geometry() {
    local info
    info="$(xwininfo -id "$WID")"
    WIN_X="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
    WIN_Y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
    WIN_W="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
    WIN_H="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"
}

# A screenshot of the whole screen, in a file of its own (callers run this in a subshell, so
# no counter would survive); prints its path.
shoot() {
    local file
    file="$(mktemp --suffix=.png "$work/shot.XXXXXX")"
    import -window root "$file"
    echo "$file"
}

# MARGIN: the control's distance from the client area's edges; CANVAS_X, CANVAS_Y: the canvas's
# screen position; CONTROL_W, CONTROL_H: the control's size; CANVAS_W: the canvas's width. The control's frame is grey where
# the window's background is light, so the frame's corner tells the margin.
locate_canvas() {
    local shot background at5
    shot="$(shoot)"
    background="$(probe pixel "$shot" "$WIN_X" "$WIN_Y")"
    at5="$(probe pixel "$shot" $((WIN_X + 5)) $((WIN_Y + 5)))"
    MARGIN=5
    [ "$at5" = "$background" ] && MARGIN=10
    CANVAS_X=$((WIN_X + MARGIN + 1))
    CANVAS_Y=$((WIN_Y + MARGIN + 1))
    CONTROL_W=$((WIN_W - 2 * MARGIN))
    CONTROL_H=$((WIN_H - 2 * MARGIN))
    # The rows are taller than the view, so the vertical bar takes 20 pixels and the frame 3;
    # 400 pixels of columns fit, so there is no horizontal bar.
    CANVAS_W=$((CONTROL_W - 23))
}

# The vertical bar, in canvas coordinates: 20 wide right of the canvas, from the canvas's top
# down to 20 above the control's bottom edge (the corner piece's place), an arrow at each end.
bar_centre_x() { echo $((CANVAS_W + 11)); }
bar_bottom() { echo $((CONTROL_H - 23)); }

# The canvas x where a column starts: "Name" 40 %, "Age" 10 %, "City" 20 %, the rest "Country".
column_left() {
    local percent
    case "$1" in
        name) percent=0 ;;
        age) percent=40 ;;
        city) percent=50 ;;
        country) percent=70 ;;
        *) fail "no column $1" ;;
    esac
    local width=$((CANVAS_W > 400 ? CANVAS_W : 400))
    echo $((width * percent / 100))
}

screen_x() { echo $((CANVAS_X + $1)); }
screen_y() { echo $((CANVAS_Y + $1)); }

# The canvas y of the top of a row, counting rows of 20 and group rows of 47 above it.
row_top() {
    local rows="$1" group_rows="${2:-0}"
    echo $((HEADER_HEIGHT + rows * ROW_HEIGHT + group_rows * GROUP_ROW_HEIGHT))
}

# find_text SHOT FONT POINTS TEXT [X Y W H]: the text somewhere in the canvas area (or in the
# given screen area), on white or on TEXT_BACKGROUND when set; prints where.
find_text() {
    local shot="$1" font="$2" points="$3" text="$4"
    local x="${5:-$CANVAS_X}" y="${6:-$CANVAS_Y}" w="${7:-$WIN_W}" h="${8:-$WIN_H}"
    probe find-text "$shot" "$x" "$y" "$w" "$h" "$font" "$points" "$text" \
        "${TEXT_BACKGROUND:-FFFFFF}"
}

text_shown() {
    local shot
    shot="$(shoot)"
    find_text "$shot" "$@"
}

# wait_for_text WHAT FONT POINTS TEXT [area]: polls screenshots until the text shows.
wait_for_text() {
    local what="$1"
    shift
    retry 50 text_shown "$@" || fail "$what: \"$3\" is not shown"
}

text_gone() { ! text_shown "$@"; }

wait_for_text_gone() {
    local what="$1"
    shift
    retry 50 text_gone "$@" || fail "$what: \"$3\" is still shown"
}

# The canvas position where a text is shown, as "X Y"; fails when it is not.
canvas_position_of() {
    local shot found
    shot="$(shoot)"
    found="$(find_text "$shot" "$@")" || fail "\"$3\" is not shown"
    read -r fx fy <<<"$found"
    echo "$((fx - CANVAS_X)) $((fy - CANVAS_Y))"
}

# Moves the pointer to a screen position and waits until it is there (xdotool's own wait never
# ends when the pointer is there already).
move_pointer() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -eq "$1" ] && [ "$Y" -eq "$2" ] && return 0
    xdotool mousemove --sync "$1" "$2"
}

# Pointer actions at canvas coordinates.
point_at() { move_pointer "$(screen_x "$1")" "$(screen_y "$2")"; }
click_at() {
    point_at "$1" "$2"
    xdotool click "${3:-1}"
}
double_click_at() {
    point_at "$1" "$2"
    xdotool click --repeat 2 --delay 60 "${3:-1}"
}
wheel_down() { xdotool click --repeat "$1" --delay 40 5; }

# Message boxes are top-level windows of their own.
other_window() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$demo_pid" 2>/dev/null); do
        if [ "$w" != "$WID" ] && xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# BOX, BOX_X, BOX_Y, BOX_W, BOX_H: the message box that opened.
wait_for_box() {
    retry 50 other_window || fail "$1: no message box opened"
    BOX="$(other_window)"
    local info
    info="$(xwininfo -id "$BOX")"
    BOX_X="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
    BOX_Y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
    BOX_W="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
    BOX_H="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"
}

box_gone() { ! other_window; }

# box_shows WHAT TEXT: the text inside the open box.
box_shows() {
    wait_for_text "$1" "$BOX_FONT" 9 "$2" "$BOX_X" "$BOX_Y" "$BOX_W" "$BOX_H"
}

# Keys go to the window under the pointer (there is no window manager to focus one).
key_in_box() {
    move_pointer $((BOX_X + BOX_W / 2)) $((BOX_Y + 10))
    xdotool key "$@"
}

demo_ended() { ! kill -0 "$demo_pid" 2>/dev/null; }
