# Sourced by the install checks: installs a build into a fresh prefix, removed when the script
# exits, and sets $prefix and $include (the installed include/kiv).
#   install_fresh <build-dir> <name>
install_fresh() {
    prefix="$(mktemp -d "${TMPDIR:-/tmp}/$2.XXXXXX")"
    trap 'rm -rf "$prefix"' EXIT
    cmake --install "$1" --prefix "$prefix" >"$prefix/install.log" || {
        cat "$prefix/install.log" >&2
        exit 1
    }
    include="$prefix/include/kiv"
}
