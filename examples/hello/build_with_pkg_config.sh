#!/usr/bin/env bash
# Builds one source file with the flags `pkg-config --cflags --libs kiv` gives, and runs the
# program headless.
#   build_with_pkg_config.sh <c++ compiler> <source> <program> <folder of kiv.pc>
#                            [compiler flags] [runner...]
# The flags (one word list) come before pkg-config's; the runner (Wine for a Windows build)
# starts the program.
set -euo pipefail
compiler="$1" source="$2" program="$3"
export PKG_CONFIG_PATH="$4${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
flags=()
if [ $# -ge 5 ]; then
    read -r -a flags <<<"$5"
fi
shift $(($# < 5 ? $# : 5))
# shellcheck disable=SC2046
"$compiler" -std=c++20 "${flags[@]}" -o "$program" "$source" $(pkg-config --cflags --libs kiv)
exec "$@" "$program" --headless
