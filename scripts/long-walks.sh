#!/usr/bin/env bash
# Long random walks of the keys walk (tests/test_keys_walk_e2e.cpp): N seeds of S steps under
# each window manager, K walks at a time, each in a process of its own; then a table of every
# walk (manager, seed, result, time, the fault) and a count.
#   bash scripts/long-walks.sh [-n N] [-s STEPS] [-k K] [-f FIRST_SEED] [-b BUILD_DIR] [-o LOG_DIR]
# Defaults: 20 seeds from 9001 (openbox) and 9101 (icewm), 60 steps, 4 at a time, build-tests
# (the sanitizer build; build-release walks faster). A walk's whole report is in LOG_DIR; one
# is replayed by the command in its first line. Exits non-zero when a walk failed.
# TAVENDREL_WALK_WITHOUT, when set, is passed on: the steps it matches are left out of every walk
# (to look past a known fault), e.g. TAVENDREL_WALK_WITHOUT='layout|by [NY]($|,)|access key';
# so is TAVENDREL_WALK_AT_ONCE=1, which adds the words typed at once after a box closes.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
count=20
steps=60
jobs=4
first=9001
build="$top/build-tests"
logs=""
while getopts "n:s:k:f:b:o:" opt; do
    case $opt in
    n) count=$OPTARG ;;
    s) steps=$OPTARG ;;
    k) jobs=$OPTARG ;;
    f) first=$OPTARG ;;
    b) build=$OPTARG ;;
    o) logs=$OPTARG ;;
    *) sed -n '2,9p' "$0" && exit 2 ;;
    esac
done
walk="$build/bin/test_keys_walk_e2e"
[[ -x $walk ]] || { echo "no $walk: build the target test_keys_walk_e2e first" >&2; exit 2; }
logs=${logs:-$(mktemp -d /tmp/long-walks.XXXXXX)}
mkdir -p "$logs"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=0:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One walk: its log, then a line "manager seed result seconds".
one_walk() {
    local manager=$1 seed=$2 log="$logs/$1-$2.log" start=$SECONDS result
    # A walk gets two minutes a step at most, and the start's.
    if TAVENDREL_WALK_SEED=$seed TAVENDREL_WALK_STEPS=$steps \
        timeout $(((steps + 3) * 120)) "$walk" "walk:$manager" >"$log" 2>&1; then
        result=passed
    else
        result=FAILED
    fi
    echo "$manager $seed $result $((SECONDS - start))" >"$log.result"
}
export -f one_walk
export logs steps walk

{
    for ((i = 0; i < count; ++i)); do
        echo "openbox $((first + i))"
        echo "icewm $((first + 100 + i))"
    done
} | xargs -P "$jobs" -L 1 bash -c 'one_walk "$0" "$1"'

printf '%-8s %-7s %-7s %6s  %s\n' manager seed result time fault
for result in "$logs"/*.log.result; do
    read -r manager seed outcome seconds <"$result"
    log=${result%.result}
    fault=""
    if [[ $outcome != passed ]]; then
        fault=$(grep -m1 -E "KEY FAULT|STEP FAILED" "$log" || grep -m1 -E "FAIL!|Timeout|ERROR" "$log")
    fi
    printf '%-8s %-7s %-7s %5ss  %s\n' "$manager" "$seed" "$outcome" "$seconds" "${fault:0:400}"
done | sort -k1,1 -k2,2n
total=$(cat "$logs"/*.log.result | wc -l)
failed=$(cat "$logs"/*.log.result | grep -vc " passed ")
echo "$((total - failed)) passed, $failed failed (logs in $logs)"
[[ $failed -eq 0 ]]
