#!/usr/bin/env bash
# Installs what the Windows builds need, cross-builds their libraries once, and builds one.
# Usage: build-windows.sh <i686|x86_64> [build dir] [cmake args...]
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
arch=$1
build=${2:-$root/build/windows-$arch}
shift $(($# < 2 ? $# : 2))
case $arch in
    i686) toolchain=toolchain-mingw32.cmake ;;
    x86_64) toolchain=toolchain-mingw64.cmake ;;
    *) echo "unknown architecture: $arch" >&2; exit 2 ;;
esac
thirdparty=$root/build/thirdparty-$arch

"$root/scripts/install-windows-deps.sh"
"$root/scripts/build-windows-thirdparty.sh" "$arch" "$thirdparty"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain" -DTQ_WINDOWS_THIRDPARTY="$thirdparty" "$@" >/dev/null
cmake --build "$build"
