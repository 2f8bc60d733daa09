#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks its headers as an outside program sees them:
# every installed header compiles in a translation unit of its own with only the installed
# include folder on the path, also with the toolkit's Windows-like names kept in their
# namespace, and every header it includes by quotes is installed too.
#   check_headers.sh <build-dir> <c++ compiler> [compiler flags...]
set -euo pipefail

build="$1"
compiler="$2"
shift 2
# shellcheck source=tests/install/fresh_install.sh
source "$(dirname "$0")/fresh_install.sh"
install_fresh "$build" kiv_headers
mapfile -t headers < <(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort)
[ ${#headers[@]} -gt 0 ] || { echo "FAIL: nothing installed under include/kiv" >&2; exit 1; }

failed=0
for header in "${headers[@]}"; do
    while read -r included; do
        if [ ! -f "$include/$included" ]; then
            echo "FAIL: $header includes $included, which is not installed" >&2
            failed=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' \
        "$include/$header")
    if ! echo "#include \"$header\"" | "$compiler" "$@" -std=c++20 -fsyntax-only \
        -Wall -Wextra -Wpedantic -Werror -I"$include" -x c++ - ; then
        echo "FAIL: $header does not compile on its own" >&2
        failed=1
    fi
    # As a Windows program beside <windows.h> sees it: the toolkit's Windows-like names only in
    # tk::winapi, so a public header that names one of them unqualified fails here, on Linux too.
    if ! echo "#include \"$header\"" | "$compiler" "$@" -std=c++20 -fsyntax-only \
        -DKIV_WINAPI_GLOBAL_NAMES=0 -Wall -Wextra -Wpedantic -Werror -I"$include" -x c++ - ; then
        echo "FAIL: $header names the toolkit's Windows-like names unqualified" >&2
        failed=1
    fi
done
# The control's header is the one every application starts from.
[ -f "$include/control/kiv.h" ] || { echo "FAIL: control/kiv.h is not installed" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "${#headers[@]} installed headers compile on their own"
exit "$failed"
