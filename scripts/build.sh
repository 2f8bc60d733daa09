#!/usr/bin/env bash
# Configures and builds Kiv.
#   scripts/build.sh [build-dir] [cmake options...]
# The build directory defaults to build/ (or $KIV_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${KIV_BUILD_DIR:-$root/build}}"
shift || true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build"
