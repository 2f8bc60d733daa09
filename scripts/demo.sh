#!/usr/bin/env bash
# Installs what is missing, builds Kiv and starts kivdemo; arguments go to kivdemo
# (--keyboard, --multi-select).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
build="${KIV_BUILD_DIR:-$root/build}"
if [ -x "$build/demo/kivdemo" ]; then
  exec "$build/demo/kivdemo" "$@"
fi
echo "Kiv is built; kivdemo does not exist yet."
