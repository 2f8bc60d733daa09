#!/usr/bin/env bash
# Builds the static Windows libraries Kiv needs, once per machine, into a cache folder outside
# the clone:
#   scripts/windows_deps.sh [x86_64|i686]     (default x86_64)
# prints the prefix (the toolchain files' KIV_WINDOWS_DEPS) on standard output, its progress
# on standard error. The folder is
# ${KIV_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kiv-windows-deps}/<arch>; it is
# rebuilt when it is missing or when a version below changes.
#
# Everything comes from Debian: libpng, FreeType and SDL2 from their Debian source packages,
# fetched by `apt-get source` through an apt configuration private to the cache (the system's
# apt set-up is only read: its Debian archive, with a deb-src line added, and its keys). apt
# checks the archive's signed Release file and the hashes of every file it hands over, as for
# any install. GoogleTest is built from the tree that Debian's googletest package installs,
# zlib is Debian's libz-mingw-w64-dev.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
arch="${1:-x86_64}"
case "$arch" in
  x86_64 | i686) ;;
  *) echo "usage: $0 [x86_64|i686]" >&2; exit 2 ;;
esac
# Raise when the build steps below change, so that every cache is rebuilt.
recipe=5
cache="${KIV_WINDOWS_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kiv-windows-deps}"
prefix="$cache/$arch"
toolchain="$root/cmake/toolchains/mingw-w64-$arch.cmake"
sources=(libpng1.6 freetype libsdl2)
jobs="$(nproc)"
mkdir -p "$cache"

# One build at a time per cache: a second caller waits and then finds the cache ready.
exec 8>"$cache/lock"
flock 8

log="$cache/build-$arch.log"
: >"$log"
run() {
  if ! "$@" >>"$log" 2>&1; then
    echo "error: failed: $*" >&2
    tail -n 40 "$log" >&2
    echo "(the whole log is $log)" >&2
    exit 1
  fi
}

# The private apt: its own lists and archives under the cache, deb-src lines for the Debian
# suites the machine already uses (same mirror, same Signed-By key), nothing else.
apt_dir="$cache/apt"
write_apt_config() {
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/parts" "$apt_dir/prefs"
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      if [ -f "$f" ]; then cat "$f"; fi
    done
  } | awk -v c="$codename" '
      # One-line entries: deb [options] URI SUITE COMPONENTS...
      $1 == "deb" {
        i = 2; opts = ""
        if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
        if ($(i + 1) ~ ("^" c "(-[a-z]+)?$")) {
          line = "deb-src" opts; for (j = i; j <= NF; j++) line = line " " $j; print line
        }
      }' >"$apt_dir/sources.list"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      if [ -f "$f" ]; then cat "$f" && echo; fi
    done
  } | awk -v c="$codename" '
      # deb822 stanzas: keep those with a "deb" type and a suite of this release.
      function flush() {
        if (isdeb && uris != "" && suites != "") {
          print "Types: deb-src"; print "URIs:" uris; print "Suites:" suites
          print "Components:" comps
          if (signed != "") print "Signed-By:" signed
          print ""
        }
        isdeb = 0; uris = suites = comps = signed = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { isdeb = ($0 ~ /[ \t]deb([ \t]|$)/) }
      /^URIs:/ { uris = substr($0, 6) }
      /^Components:/ { comps = substr($0, 12) }
      /^Signed-By:/ { signed = substr($0, 11) }
      /^Suites:/ {
        n = split(substr($0, 8), s, /[ \t]+/)
        for (k = 1; k <= n; k++) if (s[k] ~ ("^" c "(-[a-z]+)?$")) suites = suites " " s[k]
      }
      END { flush() }' >"$apt_dir/parts/debian.sources"
  if [ ! -s "$apt_dir/sources.list" ] && [ ! -s "$apt_dir/parts/debian.sources" ]; then
    echo "error: no Debian $codename archive in the system's apt sources" >&2
    exit 1
  fi
  cat >"$apt_dir/apt.conf" <<CONF
Dir::State "$apt_dir";
Dir::State::lists "$apt_dir/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir";
Dir::Cache::archives "$apt_dir/archives";
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/parts";
Dir::Etc::preferencesparts "$apt_dir/prefs";
APT::Get::AllowUnauthenticated "false";
Acquire::AllowInsecureRepositories "false";
Acquire::AllowDowngradeToInsecureRepositories "false";
CONF
}
apt_private() { APT_CONFIG="$apt_dir/apt.conf" "$@"; }

# The newest version of a source package in the private lists.
source_version() {
  apt_private apt-cache showsrc --only-source "$1" 2>/dev/null |
    awk '/^Version:/ { print $2 }' | sort -V -r | head -n 1 |
    { read -r v || true; [ -n "$v" ] && echo "$v" || { echo "error: no source package $1" >&2; exit 1; }; }
}

installed_version() { dpkg-query -W -f='${Version}' "$1"; }

echo "Windows dependencies ($arch): checking the Debian source versions" >&2
write_apt_config
run apt_private apt-get update
wanted="recipe $recipe
compiler $("$arch-w64-mingw32-g++-posix" -dumpfullversion) $(installed_version "g++-mingw-w64-${arch//_/-}-posix")
zlib $(installed_version libz-mingw-w64-dev)
googletest $(installed_version googletest)"
for s in "${sources[@]}"; do
  wanted+="
$s $(source_version "$s")"
done
if [ -f "$prefix/versions.txt" ] && [ "$(cat "$prefix/versions.txt")" = "$wanted" ]; then
  echo "Windows dependencies ($arch): up to date" >&2
  echo "$prefix"
  exit 0
fi

work="$cache/work-$arch"
# Installed under a staging root (DESTDIR) and moved into place at the end, so that a build
# that fails leaves no half cache; the files name the final prefix, as pkg-config needs.
staging_root="$cache/staging-$arch"
staging="$staging_root$prefix"
rm -rf "$work" "$staging_root"
mkdir -p "$work"
cd "$work"

# cmake_build NAME SOURCE-DIR [cmake options...]: configures with the toolchain, builds and
# installs into the staging prefix.
cmake_build() {
  local name="$1" src="$2" start
  shift 2
  start=$SECONDS
  echo "Windows dependencies ($arch): building $name" >&2
  run cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DKIV_WINDOWS_DEPS="$staging" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
  run nice -n 5 cmake --build "$work/build-$name" -j "$jobs"
  DESTDIR="$staging_root" run cmake --install "$work/build-$name"
  echo "Windows dependencies ($arch): $name built in $((SECONDS - start)) s" >&2
}

# fetch PACKAGE: unpacks the source package, its signature chain checked by apt, into
# PACKAGE-UPSTREAM-VERSION, the folder dpkg-source makes; prints that folder.
fetch() {
  local version upstream
  version="$(source_version "$1")"
  upstream="${version#*:}"
  upstream="${upstream%-*}"
  run apt_private apt-get source --only-source "$1=$version"
  [ -d "$work/$1-$upstream" ] || { echo "error: $1 did not unpack to $1-$upstream" >&2; exit 1; }
  echo "$work/$1-$upstream"
}

echo "Windows dependencies ($arch): fetching ${sources[*]}" >&2
png_src="$(fetch libpng1.6)"
freetype_src="$(fetch freetype)"
sdl_src="$(fetch libsdl2)"

cmake_build libpng "$png_src" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
# FreeType as Kiv uses it: outline fonts, without colour or Brotli-compressed ones; its gzip
# support uses the zlib everything else links (its own copy would define zlib's names twice).
cmake_build freetype "$freetype_src" -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON

echo "$wanted" >"$staging/versions.txt"
rm -rf "$prefix"
mv "$staging" "$prefix"
rm -rf "$work" "$staging_root"
echo "Windows dependencies ($arch): ready" >&2
echo "$prefix"
