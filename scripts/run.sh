#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine and builds the updater (Linux build).
# The program itself is not built yet: today this sets up and builds the framework.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
"$root/scripts/build-linux.sh" "$root/build/linux"
echo "Built into $root/build/linux. The updater program does not exist yet; run scripts/test.sh for the tests."
