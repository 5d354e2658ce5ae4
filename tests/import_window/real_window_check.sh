#!/usr/bin/env bash
# Opens the import window with tallox-preview on a copy of the bundled example on a
# virtual X display, finds it by caption, photographs it, lets tallox-preview press
# it through (pictures of the date panel, the confirmation and the progress panel)
# and checks that the SIE file was written. The pictures are kept in the output
# folder and refreshed in docs/.
# Usage: real_window_check.sh <path of tallox-preview> <examples folder> <output folder> <docs folder>
set -euo pipefail

readonly skip=77
readonly caption="Import af CSV Posteringer"
for tool in xvfb-run xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit "$skip"
  fi
done

preview=$(realpath "$1")
examples=$(realpath "$2")
out=$(realpath -m "$3")
docs=$(realpath -m "$4")

if [ -z "${TALLOX_CHECK_ON_DISPLAY:-}" ]; then
  exec env TALLOX_CHECK_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$examples"/posteringer.csv "$examples"/saldo.csv "$examples"/ib.csv "$work"/
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=xcb

"$preview" "$work/posteringer.csv" --accept --find-roles --screenshots "$out" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --name "^${caption}\$" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "no window captioned \"$caption\" appeared"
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
grep -q "^SIE file: $work/posteringer.se\$" "$out/stdout.txt"
test -s "$work/posteringer.se"
for picture in window preview date-panel confirmation progress; do
  test -s "$out/$picture.png" || { echo "no picture $picture.png"; exit 1; }
done
mkdir -p "$docs"
cp "$out/window.png" "$docs/import-window.png"
for picture in date-panel confirmation progress; do
  cp "$out/$picture.png" "$docs/import-window-$picture.png"
done
echo "pictures: $out"
