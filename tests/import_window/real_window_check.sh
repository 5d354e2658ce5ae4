#!/usr/bin/env bash
# Opens the import window with tallox-preview on a copy of the bundled example on a
# virtual X display, finds it by caption, photographs it, lets tallox-preview press
# it through (pictures of the date panel, the confirmation and the progress panel)
# and checks that the SIE file was written. The pictures are kept in the output
# folder and refreshed in docs/.
# Usage: real_window_check.sh <path of tallox-preview> <examples folder> <output folder> <docs folder>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
readonly caption="Import af CSV Posteringer"
require_x_tools

preview=$(realpath "$1")
examples=$(realpath "$2")
out=$(realpath -m "$3")
docs=$(realpath -m "$4")
run_on_virtual_display "$0" "$preview" "$examples" "$out" "$docs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A relative path, so the pictures are the same wherever the check runs.
mkdir "$work/Regnskab"
cp "$examples"/posteringer.csv "$examples"/saldo.csv "$examples"/ib.csv "$work/Regnskab"/
cd "$work"
rm -rf "$out"
mkdir -p "$out"
"$preview" Regnskab/posteringer.csv --accept --find-roles --screenshots "$out" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

if ! window=$(find_window "$caption"); then
  kill "$pid" 2>/dev/null || true
  exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 734 ] || [ "$HEIGHT" != 412 ]; then
  echo "window is ${WIDTH}x${HEIGHT}, expected 734x412"
  kill "$pid" 2>/dev/null || true
  exit 1
fi
sleep 0.5
import -window "$window" "$out/window.png"

if ! wait "$pid"; then
  echo "tallox-preview did not write the SIE file"
  cat "$out/stderr.txt"
  exit 1
fi
grep -q "^SIE file: Regnskab/posteringer.se\$" "$out/stdout.txt"
test -s Regnskab/posteringer.se
for picture in window preview date-panel confirmation progress; do
  test -s "$out/$picture.png" || { echo "no picture $picture.png"; exit 1; }
done
mkdir -p "$docs"
cp "$out/window.png" "$docs/import-window.png"
for picture in date-panel confirmation progress; do
  cp "$out/$picture.png" "$docs/import-window-$picture.png"
done
echo "pictures: $out"
