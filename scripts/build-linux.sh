#!/usr/bin/env bash
# Installs what the Linux build needs and builds it. Usage: build-linux.sh [build dir] [cmake args...]
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
build=${1:-$root/build/linux}
shift || true

"$root/scripts/install-linux-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build"
