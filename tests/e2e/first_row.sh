#!/usr/bin/env bash
# The first row's fields are drawn in its row, the name after the tree column's padding.
source "$(dirname "$0")/lib.sh"
start_demo

top="$(row_top 0)"
read -r x y < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "Emma Larsen")
[ "$x" -eq 20 ] || fail "the name starts at $x, not after the padding of 20"
[ "$y" -ge "$top" ] && [ "$y" -lt $((top + ROW_HEIGHT)) ] || fail "the name is at y $y"
for field in Copenhagen Denmark; do
    read -r _ fy < <(canvas_position_of "$CELL_FONT" "$CELL_POINTS" "$field")
    [ "$fy" -eq "$y" ] || fail "$field is at y $fy, the name at $y"
done
