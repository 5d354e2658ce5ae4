#!/usr/bin/env bash
# The whole Uniconta route on a virtual X display, with the stand-in client and its
# demonstration data in a folder of its own: "Forbind til Uniconta..." is clicked, the
# company data confirmed, the import window and its fiscal-year confirmation pressed,
# the success message answered. A picture of each step is kept in the output folder;
# with TALLOX_REFRESH_DOCS=1 they also replace the README's pictures in docs/ (the
# pictures show the demonstration folder's paths, so they are refreshed on purpose only).
# Usage: route_real_window_check.sh <build folder> <output folder> <docs folder>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
require_x_tools

build=$(realpath "$1")
out=$(realpath -m "$2")
docs=$(realpath -m "$3")
run_on_virtual_display "$0" "$build" "$out" "$docs"

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
demo="$work/Demo"
pid=""
rm -rf "$out"
mkdir -p "$out"
bash "$(dirname "$0")/../../scripts/demo_setup.sh" "$build" "$demo" >/dev/null
XDG_CONFIG_HOME="$demo/config" "$demo/tallox" >"$out/tallox.log" 2>&1 &
pid=$!

main=$(find_window "Zentora's Tallox " "$pid")
# Points within a window, as its layout puts them on this display.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
picture() { sleep 0.4; import -window root "$out/$1.png"; }

sleep 0.5
click "$main" 120 95            # "Forbind til Uniconta..."
picture route-1-waiting
# The company-data panel opens once the company file is rewritten in 8-bit text.
company="$demo/Documents/ZTCompany.csv"
for _ in $(seq 300); do
  if [ -s "$company" ] && [ "$(head -c 2 "$company" | od -An -tx1 | tr -d ' ')" != fffe ]; then
    break
  fi
  sleep 0.1
done
sleep 0.5
picture route-2-company-data
click "$main" 476 217           # OK of the company-data panel

import_window=$(find_window "Import af CSV Posteringer" "$pid")
sleep 0.5                        # laid out and painted before it is clicked
eval "$(xdotool getwindowgeometry --shell "$import_window")"
click "$import_window" 52 $((HEIGHT - 19))                   # "Find Felt typer"
picture route-3-import-window
click "$import_window" $((WIDTH - 137)) $((HEIGHT - 19))   # OK
picture route-4-fiscal-year
click "$import_window" $((WIDTH - 62)) $((HEIGHT - 59))    # the confirmation's OK
wait_gone "Import af CSV Posteringer"

box=$(find_window "Import status" "$pid")
eval "$(xdotool getwindowgeometry --shell "$box")"
picture route-5-success
click "$box" $((WIDTH - 51)) $((HEIGHT - 24))              # OK
wait_gone "Import status"
picture route-6-done

test -s "$demo/Documents/ZTPostings.se" || { echo "no SIE file was written"; exit 1; }
grep -q "^#FNAMN" "$demo/Documents/ZTPostings.se"
# Kept for the Windows route's check, which compares its own SIE file with this one.
cp "$demo/Documents/ZTPostings.se" "$out/ZTPostings.se"
for step in route-1-waiting route-2-company-data route-3-import-window route-4-fiscal-year route-5-success route-6-done; do
  convert "$out/$step.png" -crop 760x460+132+150 +repage "$out/$step.png"
  if [ -n "${TALLOX_REFRESH_DOCS:-}" ]; then
    mkdir -p "$docs"
    cp "$out/$step.png" "$docs/$step.png"
  fi
done
echo "pictures: $out"
