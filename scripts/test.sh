#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds both builds and runs every test:
# the Linux build natively, again under ASan+UBSan and under TSan, and the 64-bit Windows build
# under wine (the 32-bit one, the shipped program's, is built without its tests).
# Exits non-zero when any build or test run fails; each run prints its ctest summary.
# Usage: test.sh [linux|asan|tsan|windows|windows32|fuzz]...   (default: all)
set -uo pipefail
root=$(realpath "$(dirname "$0")/..")
source "$root/scripts/lib/wine.sh"
jobs=$(nproc)
export GSETTINGS_BACKEND=memory
# CI builds carry no debug information: it costs build time and nobody debugs there.
[ "${CI:-}" = true ] && export TQ_BUILD_TYPE=${TQ_BUILD_TYPE:-Release}

failures=()

# run_ctest <label> <build dir>: runs the suite under a virtual X server.
run_ctest() {
    local label=$1 build=$2
    echo "=== ctest: $label"
    # Passing tests are left out of the log; the summary and every failure's output stay.
    xvfb-run -a ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error --timeout 300 2>&1 \
        | grep -v -E '^ +Start +[0-9]+:|^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed'
    [ "${PIPESTATUS[0]}" -eq 0 ] || failures+=("$label tests")
}

# run_benchmarks <build dir>: a short run of every benchmark, to show that each builds and
# prints its figures; longer runs are made by hand. A benchmark that reports an error (its
# program then exits 1) fails the run; timings are figures, never a reason to fail.
run_benchmarks() {
    local build=$1 bench
    for bench in "$build"/bench/*; do
        [ -x "$bench" ] && [ -f "$bench" ] || continue
        echo "=== benchmark: $(basename "$bench")"
        "$bench" --benchmark_min_time=0.05 || failures+=("benchmark $(basename "$bench")")
    done
}

linux_suite() {
    local label=$1 build=$2
    shift 2
    echo "=== build: $label"
    if "$root/scripts/build-linux.sh" "$build" "$@"; then
        run_ctest "$label" "$build"
    else
        failures+=("$label build")
    fi
}

# windows_suite <i686|x86_64>: the tests of a Windows build run under wine. The shipped
# program is 32-bit; that build compiles and links the libraries and programs only, and the
# same code's tests run in the 64-bit build.
windows_suite() {
    local arch=$1
    local build=$root/build/windows-$arch
    local options=()
    [ "$arch" = i686 ] && options=(-DTQ_TESTS=OFF)
    echo "=== build: windows $arch"
    if ! "$root/scripts/build-windows.sh" "$arch" "$build" "${options[@]}"; then
        failures+=("windows $arch build")
        return
    fi
    [ "$arch" = i686 ] && return
    wine_prefix_ready "$arch" "$root/build/wineprefix-$arch"
    run_ctest "windows $arch (wine)" "$build"
    wine_stop
}

# fuzz_suite: builds the libFuzzer targets with clang and runs each for a short while from a
# copy of its seeds (tools/fuzz/corpus/<name>), so that new inputs stay out of the tree.
fuzz_suite() {
    local build=$root/build/fuzz fuzzer name work
    echo "=== build: fuzz"
    "$root/scripts/install-linux-deps.sh"
    if ! CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTQ_FUZZ=ON >/dev/null ||
        ! cmake --build "$build" --target fuzzers; then
        failures+=("fuzz build")
        return
    fi
    for fuzzer in "$build"/fuzzers/*; do
        [ -x "$fuzzer" ] && [ -f "$fuzzer" ] || continue
        name=$(basename "$fuzzer")
        work=$(mktemp -d)
        mkdir "$work/corpus"
        cp -r "$root/tools/fuzz/corpus/$name/." "$work/corpus/" 2>/dev/null || true
        echo "=== fuzz: $name"
        # A finding stays in the work folder, which is kept and named.
        if (cd "$work" && "$fuzzer" -max_total_time=15 -timeout=10 -rss_limit_mb=2048 corpus >log 2>&1); then
            tail -n 1 "$work/log"
        else
            tail -n 80 "$work/log"
            echo "the input that failed is kept in $work"
            failures+=("fuzzer $name")
            continue
        fi
        rm -rf "$work"
    done
}

suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(linux asan tsan windows windows32 fuzz)
for suite in "${suites[@]}"; do
    started=$SECONDS
    case $suite in
        linux) linux_suite linux "$root/build/linux"; run_benchmarks "$root/build/linux" ;;
        asan) linux_suite "linux ASan+UBSan" "$root/build/linux-asan" -DTQ_SANITIZE=address ;;
        tsan) linux_suite "linux TSan" "$root/build/linux-tsan" -DTQ_SANITIZE=thread ;;
        windows) windows_suite x86_64 ;;
        windows32) windows_suite i686 ;;
        fuzz) fuzz_suite ;;
        *) echo "unknown suite: $suite" >&2; exit 2 ;;
    esac
    echo "=== time: $suite took $((SECONDS - started)) s"
done

if [ ${#failures[@]} -gt 0 ]; then
    echo "FAILED: ${failures[*]}"
    exit 1
fi
echo "All builds and tests passed."
