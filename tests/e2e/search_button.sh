#!/usr/bin/env bash
# The group row's search button lists its seven rows under "List of Library".
source "$(dirname "$0")/lib.sh"
start_demo

# The group row is the fourth row; its name cell starts at 40 (one level in) with the folder
# icon (20 wide, then a gap of 4) before the search button (20 wide).
click_at $((40 + 24 + 10)) $(($(row_top 3) + 10))
wait_for_box "search button"
[ "$(xdotool getwindowname "$BOX")" = "List of Library" ] || fail "the box's title is wrong"
# One name per line, in the order of the tree.
previous_y=-1
for name in Documents Pictures Music Favourites System Network Archive; do
    box_shows "the list" "$name"
    read -r _ y < <(find_text "$(shoot)" "$BOX_FONT" 9 "$name" "$BOX_X" "$BOX_Y" "$BOX_W" "$BOX_H")
    [ "$y" -gt "$previous_y" ] || fail "$name is not below the name before it"
    previous_y="$y"
done
key_in_box Return
retry 30 box_gone || fail "Enter did not close the box"
