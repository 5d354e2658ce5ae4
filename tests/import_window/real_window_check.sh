#!/usr/bin/env bash
# Opens the import window with tallox-preview on a copy of the bundled example on a
# virtual X display, finds it by caption, photographs it, lets tallox-preview press
# it through (pictures of the date panel, the confirmation and the progress panel)
# and checks that the SIE file was written. Then it opens a file with dates and
# amounts the export cannot read, photographs the marked preview with the tooltip of
# a marked date, and checks that OK names the first such date before writing anything.
# The pictures are kept in the output folder; with TALLOX_REFRESH_DOCS=1 they also
# replace the README's pictures in docs/.
# Usage: real_window_check.sh <path of tallox-preview> <examples folder> <output folder> <docs folder>
#        <postings file with unreadable cells>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
readonly caption="Import af CSV Posteringer"
require_x_tools

preview=$(realpath "$1")
examples=$(realpath "$2")
out=$(realpath -m "$3")
docs=$(realpath -m "$4")
unreadable=$(realpath "$5")
run_on_virtual_display "$0" "$preview" "$examples" "$out" "$docs" "$unreadable"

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

# Ends the check when tallox-preview shows no window, with what it said.
window_of_preview() {
  if ! find_window "$caption" "$pid"; then
    kill "$pid" 2>/dev/null || true
    cat "$1"
    exit 1
  fi
}
window=$(window_of_preview "$out/stderr.txt")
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

# The marked preview: a file without a heading line, read with the roles and date layout
# the window proposes on opening; OK then meets the first unreadable date.
cp "$unreadable" Regnskab/markeret.csv
mkdir -p "$out/marked"
"$preview" Regnskab/markeret.csv --accept --screenshots "$out/marked" \
  >"$out/marked/stdout.txt" 2>"$out/marked/stderr.txt" &
pid=$!
window=$(window_of_preview "$out/marked/stderr.txt")
eval "$(xdotool getwindowgeometry --shell "$window")"
# The pointer rests on the date of file line 7 until its tooltip, a second window of
# tallox-preview, shows; the preview is held 1.5 s before the next step.
xdotool windowfocus --sync "$window"  # tooltips show in the active window only
xdotool mousemove --sync $((X + 300)) $((Y + 350))
for _ in $(seq 30); do
  [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.1
done
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/marked/window.png"
if wait "$pid"; then
  echo "tallox-preview wrote an SIE file from unreadable dates"
  exit 1
fi
grep -q 'Datoen "2021-01-10" i linje 4 kan ikke læses som dd-mm-åååå' "$out/marked/stderr.txt" || {
  echo "OK did not stop at the first unreadable date"
  cat "$out/marked/stderr.txt"
  exit 1
}
test -s "$out/marked/window.png" || { echo "no picture marked/window.png"; exit 1; }

if [ -n "${TALLOX_REFRESH_DOCS:-}" ]; then
  mkdir -p "$docs"
  cp "$out/marked/window.png" "$docs/import-window-marked.png"
  cp "$out/window.png" "$docs/import-window.png"
  for picture in date-panel confirmation progress; do
    cp "$out/$picture.png" "$docs/import-window-$picture.png"
  done
fi
echo "pictures: $out"
