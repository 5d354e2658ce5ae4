#!/usr/bin/env bash
# Installs what is missing, builds the tool and runs it: the desktop window when a
# display is available, otherwise the command-line converter on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLOX_BUILD_UI=ON -DTALLOX_ENGINE_ONLY=OFF
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/main_window/tallox
fi

output=build/posteringer.se
./build/cli/tallox-convert examples/posteringer.csv \
  --balances examples/saldo.csv --opening-balances examples/ib.csv \
  --org-number 12345678 --company-name "Bager Hansen ApS" --output "$output"
echo "No display found, so the bundled example was converted with tallox-convert."
echo "SIE file: $output"
echo "Its first lines:"
head -n 20 "$output"
echo
echo "To see the window, run ./build/main_window/tallox on a machine with a display"
echo "(or without one: xvfb-run -a ./build/main_window/tallox)."
