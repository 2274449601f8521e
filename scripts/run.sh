#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the updater (Linux build) and starts it.
# With a display ($DISPLAY) the updater opens there and this script returns when it ends; the
# arguments are the updater's command line (-ABSOLUTE_FIRMWARE_FILE_PATH=<file>, ...).
# Without a display it runs under a virtual X server for a few seconds, saves a screenshot of
# its window and prints where the screenshot is.
set -euo pipefail
root=$(realpath "$(dirname "$0")/..")
build=$root/build/linux
# Only the program, its libraries and its Resources: no test program, no benchmark.
TQ_BUILD_TARGETS=RavikUpdater "$root/scripts/build-linux.sh" "$build"
program=$build/bin/RavikUpdater

if [ -n "${DISPLAY:-}" ]; then
    exec "$program" "$@"
fi

shots=$build/screenshots
mkdir -p "$shots"
shot=$shots/RavikUpdater.png
export GSETTINGS_BACKEND=memory
# The updater's window shows once its main loop runs; the picture is taken after its first
# frames, then the updater is stopped (a stop request: it ends like a closed window).
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
    "$0" "${@:3}" >"$2.log" 2>&1 &
    pid=$!
    sleep 5
    import -window root "$1"
    kill -TERM $pid
    wait $pid || true
' "$program" "$shot" "$shots/RavikUpdater" "$@"
echo "No display: RavikUpdater ran under Xvfb; its window is in $shot"
