#!/usr/bin/env bash
# The deployed Windows program under Wine on a virtual X display, on Wine's own windows
# platform: the main window found by caption and photographed, then the bundled example
# opened as a file named at start from a folder with Danish letters, the company data
# typed, the import window's OK and the fiscal-year confirmation pressed from the keyboard,
# and the success message answered. The SIE file must equal the Linux tallox-convert's for
# the same settings. Pictures are kept in the output folder; with TALLOX_REFRESH_DOCS=1
# they also replace the Windows pictures of docs/windows.md. The main and import windows are
# photographed again at 144 DPI (150 % display scale).
# Usage: wine_window_check.sh <deploy folder> <wine> <linux tallox-convert> <examples> <output folder> <docs folder>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
source "$(dirname "$0")/../support/wine_prefix.sh"
require_x_tools

deploy=$(realpath "$1")
wine=$2
linux_convert=$(realpath "$3")
examples=$(realpath "$4")
out=$(realpath -m "$5")
docs=$(realpath -m "$6")
wineserver=$(dirname "$wine")/wineserver
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
  echo "skipped: no Wine"
  exit "$skip"
fi
run_on_virtual_display "$0" "$deploy" "$wine" "$linux_convert" "$examples" "$out" "$docs"

work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; "$wineserver" -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
make_wine_prefix "$work" "$wine"
rm -rf "$out"
mkdir -p "$out"
# The main window, as a user first sees it; closed with Alt+F4.
"$wine" "$deploy/tallox.exe" >"$out/tallox-1.log" 2>&1 &
pid=$!
main=$(find_window "Zentora's Tallox " "$pid") || fail "the main window did not appear"
sleep 1
picture windows-main-window
xdotool windowactivate --sync "$main" key alt+F4 2>/dev/null || xdotool key --window "$main" alt+F4
wait "$pid" || true

# The bundled example, named at start from a folder with Danish letters.
folder="$work/Årsregnskab"
mkdir -p "$folder"
cp "$examples/posteringer.csv" "$folder/"
postings="$folder/posteringer.csv"
"$wine" "$deploy/tallox.exe" "Z:${postings//\//\\}" >"$out/tallox-2.log" 2>&1 &
pid=$!
main=$(find_window "Zentora's Tallox " "$pid") || fail "the main window did not appear"
sleep 2  # the company-data panel opens once the message loop runs
picture windows-company-data
xdotool type --delay 50 "12345678"
xdotool key Tab
xdotool type --delay 50 "Bager Hansen ApS"
xdotool key Return
import_window=$(find_window "Import af CSV Posteringer" "$pid") || fail "the import window did not appear"
sleep 1
picture windows-import-window
xdotool key Return               # OK
sleep 1
picture windows-fiscal-year
xdotool key Return               # the confirmation's OK has the focus
wait_gone "Import af CSV Posteringer" || fail "the import window did not close"
find_window "Import status" "$pid" >/dev/null || fail "no success message"
picture windows-success
xdotool key Return
sleep 0.5
xdotool windowactivate --sync "$main" key alt+F4 2>/dev/null || xdotool key --window "$main" alt+F4
wait "$pid" || true
: "$import_window"

sie="${postings%.csv}.se"
[ -f "$sie" ] || fail "no SIE file was written beside the postings file"
"$linux_convert" "$postings" --header yes --account-col 0 --name-col 1 --date-col 2 \
  --amount-col 3 --text-col 4 --voucher-col 5 --org-number 12345678 --company-name "Bager Hansen ApS" \
  --output "$work/linux.se" >/dev/null
if ! cmp "$sie" "$work/linux.se"; then
  diff <(iconv -f cp1252 "$sie") <(iconv -f cp1252 "$work/linux.se") || true
  fail "the Windows program's SIE file differs from the Linux tallox-convert's"
fi

# At 150 % display scale, as most laptops run, the same windows once more: every letter
# whole (looked at in the pictures).
set_display_dpi "$wine" 144
"$wine" "$deploy/tallox.exe" "Z:${postings//\//\\}" >"$out/tallox-3.log" 2>&1 &
pid=$!
main=$(find_window "Zentora's Tallox " "$pid") || fail "the main window did not appear at 144 DPI"
sleep 2
picture windows-company-data-144dpi
xdotool type --delay 50 "12345678"
xdotool key Tab
xdotool type --delay 50 "Bager Hansen ApS"
xdotool key Return
find_window "Import af CSV Posteringer" "$pid" >/dev/null || fail "the import window did not appear at 144 DPI"
sleep 1
picture windows-import-window-144dpi
xdotool key Escape
wait_gone "Import af CSV Posteringer" || fail "the import window did not close at 144 DPI"
xdotool windowactivate --sync "$main" key alt+F4 2>/dev/null || xdotool key --window "$main" alt+F4
wait "$pid" || true

echo "pictures: $out"
if [ -n "${TALLOX_REFRESH_DOCS:-}" ]; then
  mkdir -p "$docs"
  cp "$out"/windows-*.png "$docs/"
fi
