#!/usr/bin/env bash
# The Windows stand-ins lead a program that uses the HID transport to the simulated device:
# the probe finds the device's ids in the listed path and gets its capability reply, and the
# device's transcript holds the one report it sent. Without a device the list is empty.
# Usage: stand-ins-win.sh <folder of the built probe, stand-ins and device program>
set -euo pipefail
source "$(dirname "$0")/pipe-device-win.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
e2e_stand_in_folder "$1" "$work" E2EHIDProbe.exe

fail() { echo "FAILED: $*" >&2; exit 1; }

e2e_device_start "$work" "vid=1234 pid=5022 version=1003 model=DJ-SIM" "$work/transcript"
output=$(e2e_run_win "$work" E2EHIDProbe.exe | tr -d '\r')
e2e_device_stop
echo "$output"
[[ $output == *"device 1234:5022"* ]] || fail "the device's ids were not found in the listed path"
[[ $output == *"wrote 1 read 1: ff f4 21 10 03"* ]] || fail "no capability reply"
grep -qx "> 00fff121$(printf '0%.0s' $(seq 58))" "$work/transcript" || fail "the transcript lacks the poll: $(cat "$work/transcript")"
[ "$(grep -c '^> ' "$work/transcript")" -eq 1 ] || fail "more than one report in the transcript"

unset E2E_DEVICE_PIPE
output=$(e2e_run_win "$work" E2EHIDProbe.exe | tr -d '\r')
echo "$output"
[ "$output" = "no device" ] || fail "a device was listed without one served"
echo "passed"
