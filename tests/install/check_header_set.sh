#!/usr/bin/env bash
# Installs a build into a fresh prefix and checks that what installs is exactly what the tree
# shows as public: for each library folder, the headers under include/kiv/<folder> are the .h
# files directly in that folder of the sources, and nothing from a subfolder (private by rule)
# is installed. A header added next to the public ones but left out of the file set, or a
# private one put into the file set, fails here.
#   check_header_set.sh <build-dir> <source-dir>
set -euo pipefail

build="$1"
source="$2"
# shellcheck source=tests/install/fresh_install.sh
source "$(dirname "$0")/fresh_install.sh"
install_fresh "$build" kiv_header_set

failed=0
# kiv_a11y's folder lies inside the toolkit's; each library owns the files directly in its own.
libraries="toolkit toolkit/a11y skins scrolling control"
for library in $libraries; do
    installed="$(cd "$include" && find "$library" -maxdepth 1 -type f 2>/dev/null | sort)"
    public="$(cd "$source" && find "$library" -maxdepth 1 -type f -name '*.h' | sort)"
    if [ "$installed" != "$public" ]; then
        echo "FAIL: $library: the installed headers differ from the .h files in $library/" >&2
        diff <(echo "$public") <(echo "$installed") | sed -n 's/^</  not installed:/p; s/^>/  installed, not public:/p' >&2
        failed=1
    fi
done
# Nothing installs in a folder that is no library's.
while IFS= read -r file; do
    folder="$(dirname "$file")"
    case " $libraries " in
        *" $folder "*) ;;
        *)
            echo "FAIL: installed in a folder of no library: $file" >&2
            failed=1
            ;;
    esac
done < <(cd "$include" && find toolkit skins scrolling control -type f 2>/dev/null)
# Nothing installs beside the four library folders.
extra="$(cd "$include" && find . -mindepth 1 -maxdepth 1 ! -name toolkit ! -name skins \
    ! -name scrolling ! -name control)"
if [ -n "$extra" ]; then
    echo "FAIL: installed outside the library folders: $extra" >&2
    failed=1
fi
[ "$failed" -eq 0 ] && echo "each library installs exactly the headers directly in its folder"
exit "$failed"
