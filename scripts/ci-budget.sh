#!/usr/bin/env bash
# Runs CI as it runs on a two-core machine: .ci/run in a fresh clone of this checkout's HEAD,
# pinned to two cores, and prints the wall time and the CPU minutes it took.
#   bash scripts/ci-budget.sh [cores]     (cores: a taskset list, 0,1 unless given)
# The clone is made in a folder of its own beside this checkout, with nothing else around it
# (the tests need only what the project holds), and removed afterwards; its output is kept in
# ci-budget.log here, with each build tree's own timing log (ci-budget.<tree>.ninja_log: what
# each compile and link step took). ccache is turned off, so that objects built before do not
# make the run look cheaper than on a new machine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cores=${1:-0,1}
clone=$(mktemp -d "$(dirname "$top")/ci-budget.XXXXXX")
trap 'rm -rf "$clone"' EXIT
git clone -q "$top" "$clone/$(basename "$top")"
log="$top/ci-budget.log"
status=0
TIMEFORMAT='%R %U %S'
{ time CCACHE_DISABLE=1 CI=true taskset -c "$cores" \
    bash "$clone/$(basename "$top")/.ci/run" </dev/null >"$log" 2>&1 || status=$?; } 2>"$clone/times"
read -r wall user sys <"$clone/times"
for tree in "$clone/$(basename "$top")"/build-*; do
    [[ -f "$tree/.ninja_log" ]] && cp "$tree/.ninja_log" "$top/ci-budget.$(basename "$tree").ninja_log"
done
tail -5 "$log"
grep '^== ' "$log" || true
awk -v c="$cores" -v s="$status" -v w="$wall" -v u="$user" -v y="$sys" 'BEGIN {
    printf "CI on cores %s: exit %d, wall %d min %d s, CPU %.1f min (user %.0f s, system %.0f s)\n",
           c, s, w / 60, w % 60, (u + y) / 60, u, y }'
exit $status
