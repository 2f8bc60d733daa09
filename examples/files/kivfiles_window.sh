# shellcheck shell=bash
# Sourced by the display tests of kivfiles: a work folder that goes with the script, kivfiles
# started on a folder, its window found and measured, and the screenshot reader's text search.
# Environment: KIVFILES (the program), KIV_PROBE (the screenshot reader).
#
#   start_kivfiles FOLDER TITLE   starts kivfiles on FOLDER and waits for the visible window
#                                 whose title matches TITLE (an xdotool pattern); sets pid and
#                                 the window's place and size on the screen: x, y, w, h
#   find_text TEXT [SECONDS]      the text's place in the window as "X Y", read from the screen
#                                 within SECONDS (5); fails when it does not show
#   fail MESSAGE                  says FAIL and ends the test
: "${KIVFILES:?KIVFILES names kivfiles}"
: "${KIV_PROBE:?KIV_PROBE names the screenshot reader}"

work="$(mktemp -d "${TMPDIR:-/tmp}/kivfiles_e2e.XXXXXX")"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

start_kivfiles() {
    local folder="$1" title="$2" window="" info
    "$KIVFILES" "$folder" 2>"$work/stderr.txt" &
    pid=$!
    for _ in $(seq 1 100); do
        window="$(xdotool search --onlyvisible --name "$title" 2>/dev/null | awk 'NR == 1')" ||
            true
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || fail "kivfiles ended: $(cat "$work/stderr.txt")"
        sleep 0.1
    done
    [ -n "$window" ] || fail "the window \"$title\" did not appear"
    info="$(xwininfo -id "$window")"
    x="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
    y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
    w="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
    h="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"
}

find_text() {
    for _ in $(seq 1 $((${2:-5} * 10))); do
        import -window root "$work/shot.png"
        if "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 "$1"; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}
