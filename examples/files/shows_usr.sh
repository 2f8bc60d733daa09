#!/usr/bin/env bash
# kivfiles on /usr, on the real SDL window of a display of its own: the window opens and shows
# the first entries of /usr by name, read from the screen.
# Environment: KIVFILES (the program), KIV_PROBE (the screenshot reader).
set -euo pipefail
# shellcheck source=examples/files/kivfiles_window.sh
source "$(dirname "$0")/kivfiles_window.sh"

start_kivfiles /usr '^Files: /usr$'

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

mapfile -t top < <(first_names /usr 3)
[ ${#top[@]} -eq 3 ] || fail "/usr has fewer than three entries"
for name in "${top[@]}"; do
    find_text "$name" >/dev/null || fail "the row \"$name\" is not shown"
done

# "Expand all" reads the whole of /usr; the first folder's first entry then shows under it.
first_folder="$(first_names /usr 1 -type d)"
[ "$first_folder" = "${top[0]}" ] || fail "the first entry of /usr is not a folder"
inner="$(first_names "/usr/$first_folder" 1)"
xdotool mousemove $((x + 40)) $((y + 20))
sleep 0.2
xdotool click 1
# Reading 100,000 and more entries takes seconds on a busy machine.
find_text "$inner" 30 >/dev/null ||
    fail "after Expand all, \"$inner\" (in /usr/$first_folder) is not shown"
kill -0 "$pid" 2>/dev/null || fail "kivfiles ended"
echo "kivfiles shows /usr: ${top[*]}; expanded: $first_folder/$inner"
