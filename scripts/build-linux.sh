#!/usr/bin/env bash
# Installs what the Linux build needs and builds it. Usage: build-linux.sh [build dir] [cmake args...]
# Everything is built (tests and benchmarks included) unless TQ_BUILD_TARGETS names the targets
# to build, space-separated.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
build=${1:-$root/build/linux}
shift || true

"$root/scripts/install-linux-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${TQ_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for target in ${TQ_BUILD_TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$build" "${targets[@]}"
