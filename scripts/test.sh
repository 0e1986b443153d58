#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, smoke-runs the fuzz target and every benchmark, and runs the
# whole test suite. Fails when any of them fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build="$top/build-tests"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVENDREL_SANITIZE=ON
cmake --build "$build"
# The fuzz target of the data-file readers: built with clang, run for a few seconds.
cmake -S "$top/fuzz" -B "$top/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$top/build-fuzz"
mkdir -p "$top/build-fuzz/smoke"
cp "$top"/tests/data/persistence/*.ini "$top"/tests/data/persistence/*.con "$top/build-fuzz/smoke/"
"$top/build-fuzz/fuzz_datafiles" -max_total_time=5 -max_len=4096 "$top/build-fuzz/smoke" \
    >"$top/build-fuzz/smoke.log" 2>&1 || { tail -40 "$top/build-fuzz/smoke.log"; exit 1; }
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=0"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Every benchmark once at its small size: it has to end by itself (the deadline only catches
# one that waits for ever) and succeed.
for bench in "$build"/bin/bench_*; do
    log="$build/$(basename "$bench").smoke.log"
    if ! timeout -k 10 300 "$bench" --smoke >"$log" 2>&1; then
        tail -40 "$log"
        echo "$(basename "$bench") --smoke failed or did not end; its output is in $log" >&2
        exit 1
    fi
done
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
