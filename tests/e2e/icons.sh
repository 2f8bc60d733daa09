#!/usr/bin/env bash
# Started from a folder without icons, kivdemo finds them beside itself and draws them: the
# first group row's icon, and the group row's folder, search and lock images.
source "$(dirname "$0")/lib.sh"
start_demo

shot="$(shoot)"
# Pixels in an area that are not the white of the rows.
drawn() { echo $(($3 * $4 - $(probe count "$shot" "$(screen_x "$1")" "$(screen_y "$2")" \
    "$3" "$4" FFFFFF 4))); }
group_top="$(row_top 3)"
[ "$(drawn 61 $(($(row_top 4) + 1)) 45 44)" -ge 300 ] || fail "no icon in the first group row"
for image_x in 40 64 88; do  # folder, search button, lock button: 20 wide each, 4 apart
    [ "$(drawn $((image_x + 3)) $((group_top + 3)) 14 14)" -ge 30 ] ||
        fail "no image at $image_x in the group row"
done
