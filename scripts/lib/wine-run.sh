#!/bin/sh
# wine-run.sh <wine loader> <program> [argument]...: runs a Windows test program under wine.
# Now and then, with many programs starting at once, wine gives up on one before it runs: the
# loader fails at once and nothing is printed (a test program always prints its banner first).
# Such a start is tried once more. A program that ran, printed and failed is never run again.
out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
"$@" >"$out" 2>"$err"
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run: $2 ended with status $status before printing anything; starting it again" >&2
    "$@" >"$out" 2>"$err"
    status=$?
fi
cat "$out"
cat "$err" >&2
exit "$status"
