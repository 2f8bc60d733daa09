#!/usr/bin/env bash
# kivfiles on /usr, on the real SDL window of a display of its own: the window opens and shows
# the first entries of /usr by name, read from the screen.
# Environment: KIVFILES (the program), KIV_PROBE (the screenshot reader).
set -euo pipefail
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

"$KIVFILES" /usr 2>"$work/stderr.txt" &
pid=$!

window=""
for _ in $(seq 1 100); do
    window="$(xdotool search --onlyvisible --name '^Files: /usr$' 2>/dev/null | awk 'NR == 1')" || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || fail "kivfiles ended: $(cat "$work/stderr.txt")"
    sleep 0.1
done
[ -n "$window" ] || fail "the window \"Files: /usr\" did not appear"
info="$(xwininfo -id "$window")"
x="$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")"
y="$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")"
w="$(awk '/^ *Width:/ {print $NF}' <<<"$info")"
h="$(awk '/^ *Height:/ {print $NF}' <<<"$info")"

# The first entries of a folder as the browser orders them: by name, ignoring case (folded to
# lower case, as the control compares). Every command reads all of its input, so that none
# ends a pipe early.
#   first_names FOLDER COUNT [find tests...]
first_names() {
    local folder="$1" count="$2"
    shift 2
    find "$folder" -mindepth 1 -maxdepth 1 "$@" -printf '%f\n' |
        awk '{ print tolower($0) "\t" $0 }' | LC_ALL=C sort -s -t "$(printf '\t')" -k1,1 |
        cut -f 2 | awk -v n="$count" 'NR <= n'
}

# shown NAME [SECONDS]: the text shows in the window within that time (five seconds).
shown() {
    local i
    for i in $(seq 1 $((${2:-5} * 10))); do
        import -window root "$work/shot.png"
        if "$KIV_PROBE" find-text "$work/shot.png" "$x" "$y" "$w" "$h" Arial 8 "$1" >/dev/null; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

mapfile -t top < <(first_names /usr 3)
[ ${#top[@]} -eq 3 ] || fail "/usr has fewer than three entries"
for name in "${top[@]}"; do
    shown "$name" || fail "the row \"$name\" is not shown"
done

# "Expand all" reads the whole of /usr; the first folder's first entry then shows under it.
first_folder="$(first_names /usr 1 -type d)"
[ "$first_folder" = "${top[0]}" ] || fail "the first entry of /usr is not a folder"
inner="$(first_names "/usr/$first_folder" 1)"
xdotool mousemove $((x + 40)) $((y + 20))
sleep 0.2
xdotool click 1
# Reading 100,000 and more entries takes seconds on a busy machine.
shown "$inner" 30 || fail "after Expand all, \"$inner\" (in /usr/$first_folder) is not shown"
kill -0 "$pid" 2>/dev/null || fail "kivfiles ended"
echo "kivfiles shows /usr: ${top[*]}; expanded: $first_folder/$inner"
