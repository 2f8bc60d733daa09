#!/usr/bin/env bash
# Builds one source file with the flags `pkg-config --cflags --libs kiv` gives, and runs the
# program headless.
#   build_with_pkg_config.sh <c++ compiler> <source> <program> <folder of kiv.pc>
set -euo pipefail
compiler="$1" source="$2" program="$3"
export PKG_CONFIG_PATH="$4${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
# shellcheck disable=SC2046
"$compiler" -std=c++20 -o "$program" "$source" $(pkg-config --cflags --libs kiv)
exec "$program" --headless
