#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kiv need.
#   scripts/setup.sh          what the 64-bit build, the demo and the tests need
#   scripts/setup.sh --m32    the same, plus the i386 libraries of the 32-bit build, and
#                             qemu-user where this kernel cannot run 32-bit programs
#   scripts/setup.sh --fuzz   the same, plus clang with libFuzzer and the sanitizer runtimes
#   scripts/setup.sh --windows  the same, plus the mingw-w64 compilers, Wine and what
#                             scripts/windows_deps.sh builds the Windows libraries from
# (the options combine)
# Runs apt-get directly as root, through sudo otherwise, and names the missing packages when
# neither is possible. Prints one line per step; apt's output is shown only when it fails.
set -euo pipefail

want_m32=0
want_fuzz=0
want_windows=0
for arg in "$@"; do
  case "$arg" in
    --m32) want_m32=1 ;;
    --fuzz) want_fuzz=1 ;;
    --windows) want_windows=1 ;;
    *) echo "usage: $0 [--m32] [--fuzz] [--windows]" >&2; exit 2 ;;
  esac
done

packages=(
  g++ cmake ninja-build pkg-config file
  libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev libsdl2-dev libglib2.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xdotool x11-utils imagemagick
  libatk1.0-dev libatk-bridge2.0-dev at-spi2-core dbus python3-pyatspi
)
packages_m32=(
  g++-multilib
  libpng-dev:i386 zlib1g-dev:i386 libfreetype-dev:i386 libfontconfig-dev:i386
  libsdl2-dev:i386 libgtest-dev:i386 libgmock-dev:i386
)
# llvm brings llvm-symbolizer, which turns sanitizer reports into file and line numbers.
packages_fuzz=(
  clang libclang-rt-14-dev llvm
)
# Only Wine's 64-bit loader: 32-bit Wine does not start on this kernel. dpkg-dev unpacks the
# Debian source packages, googletest brings GoogleTest's source tree.
packages_windows=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev wine64
  dpkg-dev googletest
)

if [ "$want_m32" -eq 1 ]; then
  packages+=("${packages_m32[@]}")
fi
if [ "$want_fuzz" -eq 1 ]; then
  packages+=("${packages_fuzz[@]}")
fi
if [ "$want_windows" -eq 1 ]; then
  packages+=("${packages_windows[@]}")
fi

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# Some x86-64 kernels cannot execute 32-bit programs; the 32-bit build then runs its programs
# through qemu-i386 (qemu-user), without touching how this machine runs programs (no binfmt
# handler, and --no-install-recommends keeps out qemu-user-binfmt, which would register one).
# Whether it can is found out by running a 32-bit program, not from the kernel's name.
m32_needs_emulator() {
  local dir needs=1
  dir="$(mktemp -d "${TMPDIR:-/tmp}/kiv_m32.XXXXXX")"
  printf 'int main(void) { return sizeof(void*) == 4 ? 0 : 1; }\n' >"$dir/check.c"
  # A compiler that cannot build it is no emulator's business: the build reports that.
  if cc -m32 -o "$dir/check" "$dir/check.c" >/dev/null 2>&1 && ! "$dir/check" >/dev/null 2>&1; then
    needs=0
  fi
  rm -rf "$dir"
  return "$needs"
}

missing_of() {
  local p
  missing=()
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
}

as_root=()
# One line per step; apt's own output goes to a log that is shown only when a step fails.
log=""
step() {
  local what="$1"
  shift
  echo "$what"
  if ! "$@" >>"$log" 2>&1; then
    echo "error: failed: $what" >&2
    cat "$log" >&2
    echo "(this output is kept in $log)" >&2
    exit 1
  fi
}

# install_packages <packages...>: installs those of them that are missing.
install_packages() {
  missing_of "$@"
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "error: these Debian packages are missing and neither root nor sudo is available:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
  fi
  log="$(mktemp "${TMPDIR:-/tmp}/kiv_setup.XXXXXX.log")"
  export DEBIAN_FRONTEND=noninteractive
  if [ "$want_m32" -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    step "Adding the i386 architecture for the 32-bit build" "${as_root[@]}" dpkg --add-architecture i386
  fi
  # Another apt run on the machine holds the lock for a while; wait for it instead of failing.
  step "Updating the package lists" "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  step "Installing the missing packages: ${missing[*]}" \
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
    "${missing[@]}"
  rm -f "$log"
}

install_packages "${packages[@]}"
if [ "$want_m32" -eq 1 ] && m32_needs_emulator; then
  install_packages qemu-user
fi
