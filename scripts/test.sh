#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and once more optimised (Release), smoke-runs every fuzz target, and
# runs the whole test suite, every benchmark's small run among its tests (bench_<topic>_smoke).
# Fails when any of them fails.
#   bash scripts/test.sh [--werror] [ctest arguments...]
# --werror fails the build on any compiler warning (CI builds so).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
werror=OFF
if [[ "${1:-}" == --werror ]]; then
    werror=ON
    shift
fi
# Each phase's wall time is printed as it ends ("== <phase>: <seconds> s"), so that a slow
# machine's log says where the time went.
phase_start=$SECONDS
phase_done() {
    echo "== $1: $((SECONDS - phase_start)) s"
    phase_start=$SECONDS
}
"$top/scripts/setup.sh"
phase_done setup
build="$top/build-tests"
# Line tables are all the sanitizers' reports need: full debug information would cost the
# build a sixth more.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
    -DTAVENDREL_SANITIZE=ON -DTAVENDREL_WERROR=$werror
cmake --build "$build"
phase_done "sanitizer build"
# The optimised build a packager makes (Release, no sanitizers) of every target, tests and
# benchmarks included: optimisation changes what the toolkit's headers declare and brings
# warnings of its own, so a tree that builds in Debug may still fail here. Only built, not run.
release="$top/build-release"
# Every fuzz target (fuzz/fuzz_<name>.cpp), built with clang and run for a few seconds side by
# side, from its seeds in tests/data/fuzz/<name>/ when it has any.
fuzz="$top/build-fuzz"
build_release_and_fuzz() {
    phase_start=$SECONDS
    cmake -S "$top" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAVENDREL_WERROR=$werror
    cmake --build "$release"
    phase_done "release build (beside the tests)"
    cmake -S "$top/fuzz" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVENDREL_WERROR=$werror
    cmake --build "$fuzz"
    phase_done "fuzz build (beside the tests)"
}
# Those two trees are built while the tests run. The tests spend most of their time waiting on
# their X servers and on the program, and at the lowest priority the builds take only the
# processor time the tests leave: on two cores this saves about as long as the builds take.
others_log="$top/build-others.log"
(
    renice -n 19 -p "$BASHPID" >/dev/null
    build_release_and_fuzz
) >"$others_log" 2>&1 &
others=$!
trap 'kill -- "$others" 2>/dev/null || true' EXIT
export QT_QPA_PLATFORM=offscreen
# This compiler's sanitizer runtime takes a thread-local block of a loaded plugin that happens to
# start 16 bytes into a page for an old C library's block, reads a length from before it, and the
# leak check at exit then crashes on that range ("Tracer caught signal 11", no leak found; one
# picture test's child in about sixteen). The plugins' thread-local blocks go unscanned instead.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# At least four at a time: the tests on an X server spend most of their time waiting on it.
jobs=$(nproc)
((jobs >= 4)) || jobs=4
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" "$@" || status=$?
phase_done tests
others_status=0
wait "$others" || others_status=$?
trap - EXIT
phase_done "rest of the release and fuzz builds"
cat "$others_log"
((others_status == 0)) || { echo "the release or fuzz build failed"; exit 1; }
declare -A fuzzing=()
for src in "$top"/fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="$fuzz/corpus/${name#fuzz_}"
    seeds="$top/tests/data/fuzz/${name#fuzz_}"
    mkdir -p "$corpus"
    [[ -d "$seeds" ]] || seeds=
    "$fuzz/$name" -max_total_time=5 -max_len=4096 "$corpus" ${seeds:+"$seeds"} \
        >"$fuzz/$name.log" 2>&1 &
    fuzzing[$name]=$!
done
for name in "${!fuzzing[@]}"; do
    wait "${fuzzing[$name]}" || { tail -40 "$fuzz/$name.log"; echo "$name failed"; exit 1; }
done
phase_done "fuzz runs"
exit $status
