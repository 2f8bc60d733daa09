#!/usr/bin/env bash
# Without an "Images" folder anywhere the window still shows the rows, without icons.
source "$(dirname "$0")/lib.sh"
start_demo --no-images

wait_for_text "the group rows" "$CELL_FONT" "$CELL_POINTS" "Documents"
# Where the first group row's icon would be: 47 pixels square at level 2 (60), inside its row.
top="$(row_top 4)"
blank="$(probe count "$(shoot)" "$(screen_x 61)" "$(screen_y $((top + 1)))" 45 44 \
    FFFFFF 4)"
[ "$blank" -eq $((45 * 44)) ] || fail "something is drawn where the icon would be"
