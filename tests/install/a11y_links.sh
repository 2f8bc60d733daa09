#!/usr/bin/env bash
# Installs a build into a fresh prefix and builds a program against it that links Kiv::a11y,
# then runs it without a session bus: it must say why the layer did not start and end well.
#   a11y_links.sh <build-dir> <source-dir> <generator> [compiler and linker flags]
set -euo pipefail

build="$1"
source="$2"
generator="$3"
flags="${4:-}"
# shellcheck source=tests/install/fresh_install.sh
source "$(dirname "$0")/fresh_install.sh"
install_fresh "$build" kiv_a11y_links

program="$prefix/program"
cmake -S "$source/tests/install/a11y_program" -B "$program" -G "$generator" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    >"$prefix/configure.log" 2>&1 || {
    cat "$prefix/configure.log" >&2
    echo "FAIL: a program cannot find Kiv::a11y in the installed package" >&2
    exit 1
}
cmake --build "$program" >"$prefix/build.log" 2>&1 || {
    cat "$prefix/build.log" >&2
    echo "FAIL: a program does not build against the installed Kiv::a11y" >&2
    exit 1
}
said="$(env -u DBUS_SESSION_BUS_ADDRESS "$program/kiv_a11y_program")"
if [ "$said" != "no session bus" ]; then
    echo "FAIL: the program said '$said', not 'no session bus'" >&2
    exit 1
fi
echo "a program links the installed Kiv::a11y and runs without a bus"
