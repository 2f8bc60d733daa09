#!/usr/bin/env bash
# Installs a build into a fresh prefix and compiles every installed header after each of the
# given system headers and before it, as a program that uses both includes them: their macros
# (Xlib's None, GLib's TRUE and FALSE, <windows.h>'s WM_SIZE, ...) must not break Kiv's
# declarations, nor Kiv's declarations theirs.
#   check_headers_after.sh <build-dir> <c++ compiler> <header,header,...> [compiler flags...]
set -euo pipefail

build="$1"
compiler="$2"
IFS=, read -r -a foreign <<<"$3"
shift 3
prefix="$(mktemp -d "${TMPDIR:-/tmp}/kiv_headers_after.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" || {
    cat "$prefix/install.log" >&2
    exit 1
}
include="$prefix/include/kiv"
mapfile -t headers < <(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort)
[ ${#headers[@]} -gt 0 ] || { echo "FAIL: nothing installed under include/kiv" >&2; exit 1; }

failed=0
for other in "${foreign[@]}"; do
    for header in "${headers[@]}"; do
        if ! printf '#include <%s>\n#include "%s"\n' "$other" "$header" |
            "$compiler" "$@" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
                -I"$include" -x c++ -; then
            echo "FAIL: $header does not compile after <$other>" >&2
            failed=1
        fi
        if ! printf '#include "%s"\n#include <%s>\n' "$header" "$other" |
            "$compiler" "$@" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
                -I"$include" -x c++ -; then
            echo "FAIL: <$other> does not compile after $header" >&2
            failed=1
        fi
    done
done
[ "$failed" -eq 0 ] && echo "${#headers[@]} installed headers compile after and before each of: ${foreign[*]}"
exit "$failed"
