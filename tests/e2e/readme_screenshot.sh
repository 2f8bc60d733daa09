#!/usr/bin/env bash
# Saves a screenshot of kivdemo's window, with a row selected, for the README.
#   readme_screenshot.sh OUTPUT.png      (under with_xvfb.sh, with the e2e environment)
source "$(dirname "$0")/lib.sh"
output="${1:?usage: readme_screenshot.sh OUTPUT.png}"
start_demo

# Select "Lukas Weber", the expanded person row, in a cell without widgets.
top="$(row_top 1)"
click_at $(($(column_left country) + 60)) $((top + 10))
selected() {
    [ "$(probe count "$(shoot)" "$(screen_x $(($(column_left country) + 20)))" \
        "$(screen_y $((top + 2)))" 80 15 "$HIGHLIGHT" 12)" -ge 1000 ]
}
retry 30 selected || fail "the row was not selected"
# Away from the rows, so that nothing shows a hover look.
move_pointer 0 0
sleep 0.3
mkdir -p "$(dirname "$output")"
import -window "$WID" "$output"
echo "Saved $output"
