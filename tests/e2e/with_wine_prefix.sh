#!/usr/bin/env bash
# Runs a command with a Wine prefix of its own, copied from a booted one, and stops the
# prefix's programs and server afterwards:
#   with_wine_prefix.sh <booted prefix> <command...>
# The copy's path is in KIV_E2E_WINE_PREFIX. A prefix's desktop stays on the display its first
# program opened, so checks on different displays cannot share one.
set -euo pipefail
wine="$(cd "$(dirname "$0")/../.." && pwd)/scripts/wine.sh"
template="$1"
shift
# The template is booted once, under wine.sh's lock, by whichever check comes first.
"$wine" run "$template" cmd /c exit </dev/null >/dev/null 2>&1 || true
prefix="$(mktemp -d "${TMPDIR:-/tmp}/kiv_wine.XXXXXX")"
cleanup() {
    "$wine" stop "$prefix" || true
    rm -rf "$prefix"
}
trap cleanup EXIT
cp -a "$template/." "$prefix/"
export KIV_E2E_WINE_PREFIX="$prefix"
"$@"
