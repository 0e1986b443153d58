#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts Tavendrel on the current X display
# (under a private Xvfb with a window manager when there is none).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
# The programs alone: the test command builds the tests and benchmarks.
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVENDREL_TESTS=OFF
cmake --build "$top/build" --target Tavendrel Kestrune
if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    exec "$top/build/bin/Tavendrel" "$@"
fi
echo "No X display: starting Tavendrel under Xvfb on :77 (screenshot with: DISPLAY=:77 xwd -root)"
Xvfb :77 -screen 0 1280x800x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=:77
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
"$top/build/bin/Tavendrel" "$@"
