#!/usr/bin/env bash
# Installs what is missing, builds the tool and runs it: on a display, the desktop
# program in a demonstration folder (build/demo) whose stand-in companion client
# delivers a small bakery's data, so "Forbind til Uniconta..." runs the whole route
# without touching the user's own Documents; otherwise the command-line converter on
# the bundled example. It builds the product without tests or benchmarks, so it needs
# neither GoogleTest nor the test command's other packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLOX_BUILD_UI=ON -DTALLOX_ENGINE_ONLY=OFF \
  -DBUILD_TESTING=OFF -DTALLOX_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  bash scripts/demo_setup.sh build build/demo >/dev/null
  echo "Demonstration folder: build/demo (its Documents folder receives the client's files)."
  XDG_CONFIG_HOME="$PWD/build/demo/config" exec ./build/demo/tallox
fi

output=build/posteringer.se
bash scripts/convert_example.sh build/cli/tallox-convert "$output"
echo "No display found, so the bundled example was converted with tallox-convert."
echo "SIE file: $output"
echo "Its first lines:"
# The file is Windows-1252, as SIE files are; the terminal reads UTF-8.
head -n 20 "$output" | iconv -f WINDOWS-1252 -t UTF-8
echo
echo "To see the window and the whole Uniconta route with sample data, run this command"
echo "on a machine with a display (or without one: xvfb-run -a bash scripts/run.sh)."
