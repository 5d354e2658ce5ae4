#!/usr/bin/env bash
# The whole Uniconta route of the deployed Windows program under Wine, in a Wine prefix of
# its own on a virtual X display: the Windows stand-in client, installed as Unic\VIRERIzeror.exe
# beside tallox.exe with the demonstration scenario, delivers into the Documents folder the
# Wine shell names; "Forbind til Uniconta..." and the company data are answered from the
# keyboard, the import window's "Find Felt typer" and OK clicked as the Linux route clicks them,
# the fiscal-year confirmation answered from the keyboard, and the success message must follow
# with no other message on the way. The SIE file must equal, byte for byte, the one the
# Linux route writes from the same scenario the same day. Then "Hent SIE fil og åben pelmar" is
# pressed: Wine's save dialog takes the proposed name, and the portal is opened, or, where
# Wine finds no browser, the message telling the address is shown. A picture of each step is
# kept in the output folder; with TALLOX_REFRESH_DOCS=1 the steps the other Wine check does
# not show (waiting for the client, the route done, Wine's save dialog) also replace the
# README's pictures in docs/.
# Usage: wine_route_check.sh <deploy folder> <Windows VIRERIzeror.exe> <wine> <Linux build folder>
#        <output folder> <docs folder>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
source "$(dirname "$0")/../support/wine_prefix.sh"
require_x_tools

deploy=$(realpath "$1")
client=$(realpath "$2")
wine=$3
linux_build=$(realpath "$4")
out=$(realpath -m "$5")
docs=$(realpath -m "$6")
source_dir=$(realpath "$(dirname "$0")/../..")
wineserver="$(dirname "$wine")/wineserver"
if [ ! -x "$wine" ] || [ ! -x "$wineserver" ]; then
  echo "skipped: no Wine at $wine"
  exit "$skip"
fi
if [ ! -x "$linux_build/main_window/tallox" ] || [ ! -x "$linux_build/client_bridge/test_client/VIRERIzeror.exe" ]; then
  echo "skipped: no Linux tallox and stand-in client in $linux_build to compare with"
  exit "$skip"
fi
run_on_virtual_display "$0" "$@"

started=$SECONDS
work=$(mktemp -d)
pid=""
trap 'kill "$pid" 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true; rm -rf "$work"' EXIT
rm -rf "$out"
mkdir -p "$out"
# Fails unless the shown windows with a caption are exactly the captions given.
only_windows() {
  local shown expected
  shown=$(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sort -u)
  expected=$(printf '%s\n' "$@" | sort -u)
  [ "$shown" = "$expected" ] || fail "windows shown: $(echo "$shown" | paste -sd '|'), expected: $(echo "$expected" | paste -sd '|')"
}

make_wine_prefix "$work" "$wine"
documents=$(realpath "$(printf '%s\n' "$WINEPREFIX"/drive_c/users/*/Documents | grep -v /Public/)")
case "$documents" in
  "$work"/*) ;;
  *) fail "Wine's Documents folder is $documents, outside the check's own folder" ;;
esac
mkdir -p "$documents"

# Installed as demo_setup.sh lays out the Linux demonstration: the tool with the client in
# Unic beside it, and the client's own install folder named in the registry.
install="$WINEPREFIX/drive_c/Tallox"
cp -r "$deploy" "$install"
mkdir -p "$install/Unic" "$WINEPREFIX/drive_c/Skovrand/unic"
cp "$client" "$install/Unic/VIRERIzeror.exe"
cp "$source_dir/client_bridge/test_client/demo.scenario" "$install/Unic/VIRERIzeror.scenario"
touch "$WINEPREFIX/drive_c/Skovrand/unic/VIRERIzeror.application"
"$wine" reg add 'HKCU\Software\Orbec Informatik\Orbec:Skovrand\ProgramInfo' /v installedIn /t REG_SZ \
  /d 'C:\Skovrand' /f >"$out/reg.log" 2>&1

"$wine" 'C:\Tallox\tallox.exe' >"$out/tallox.log" 2>&1 &
pid=$!
main=$(find_window "Zentora's Tallox " "$pid") || fail "the main window did not appear"
sleep 1
picture windows-route-0-main-window
only_windows "Zentora's Tallox "
xdotool key Return               # "Forbind til Uniconta..." has the focus
sleep 1
picture windows-route-1-waiting
# The company-data panel opens once the company file is rewritten in 8-bit text and the
# waiting notices (captioned "Tallox") are gone; at most 60 seconds.
company="$documents/ZTCompany.csv"
for _ in $(seq 600); do
  if [ -s "$company" ] && [ "$(head -c 2 "$company" | od -An -tx1 | tr -d ' ')" != fffe ] &&
    ! xdotool search --onlyvisible --name '^Tallox$' >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
sleep 1
picture windows-route-2-company-data
only_windows "Zentora's Tallox "
xdotool key Return               # the company-data panel's OK
import_window=$(find_window "Import af CSV Posteringer" "$pid") || fail "the import window did not appear"
sleep 1
# The same steps as the Linux route, whose SIE file this one's must equal: "Find Felt typer"
# first, then OK, clicked where the window's layout puts them.
eval "$(xdotool getwindowgeometry --shell "$import_window")"
xdotool mousemove --window "$import_window" 52 $((HEIGHT - 19)) click 1     # "Find Felt typer"
picture windows-route-3-import-window
only_windows "Zentora's Tallox " "Import af CSV Posteringer"
xdotool mousemove --window "$import_window" $((WIDTH - 137)) $((HEIGHT - 19)) click 1   # OK
sleep 1
picture windows-route-4-fiscal-year
xdotool key Return               # the confirmation's OK has the focus
wait_gone "Import af CSV Posteringer" || fail "the window \"Import af CSV Posteringer\" did not close"
find_window "Import status" "$pid" >/dev/null || fail "no success message"
picture windows-route-5-success
only_windows "Zentora's Tallox " "Import status"
xdotool key Return
wait_gone "Import status" || fail "the window \"Import status\" did not close"
picture windows-route-6-done
only_windows "Zentora's Tallox "

sie="$documents/ZTPostings.se"
[ -s "$sie" ] || fail "no SIE file was written into the Documents folder"
cp "$sie" "$out/windows.se"

# "Hent SIE fil og åben pelmar" has the focus once the success message is answered. Wine's
# save dialog may have no caption: it is told by being a window shown that was not before.
shown_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }
before=$(shown_windows)
xdotool key space
dialog=""
for _ in $(seq 150); do
  dialog=$(comm -13 <(echo "$before") <(shown_windows) | head -n 1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "pressing \"Hent SIE fil og åben pelmar\" showed no save dialog"
sleep 1
picture windows-route-7-save-dialog
echo "save dialog: window \"$(xdotool getwindowname "$dialog")\""
xdotool key Return               # the proposed name
for _ in $(seq 150); do
  shown_windows | grep -qx "$dialog" || break
  sleep 0.1
done
shown_windows | grep -qx "$dialog" && fail "the save dialog did not close"
sleep 3
picture windows-route-8-portal
echo "windows shown after the save dialog: $(xdotool search --onlyvisible --name '.' getwindowname %@ 2>/dev/null | sort -u | paste -sd '|')"
echo "SIE files in the Documents folder: $(cd "$documents" && ls ./*.se ./*.SE 2>/dev/null | paste -sd ' ')"
if xdotool search --onlyvisible --name "^Kunne ikke åbne pelmar\$" >/dev/null 2>&1; then
  xdotool key Return
  wait_gone "Kunne ikke åbne pelmar" || fail "the window \"Kunne ikke åbne pelmar\" did not close"
fi
# Closed with Alt+F4, so the Linux route that follows has the display to itself.
xdotool key alt+F4
for _ in $(seq 150); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end on Alt+F4"
pid=""

# The Linux route from the same scenario, on this display and without refreshing pictures.
TALLOX_REFRESH_DOCS="" bash "$source_dir/tests/client_bridge/route_real_window_check.sh" "$linux_build" \
  "$out/linux-route" "$work/linux-docs" >"$out/linux-route.log" 2>&1 || fail "the Linux route failed"
if ! cmp "$out/windows.se" "$out/linux-route/ZTPostings.se"; then
  diff <(iconv -f cp1252 "$out/windows.se") <(iconv -f cp1252 "$out/linux-route/ZTPostings.se") || true
  fail "the Windows route's SIE file differs from the Linux route's"
fi
echo "check duration: $((SECONDS - started)) s"
echo "pictures: $out"
if [ -n "${TALLOX_REFRESH_DOCS:-}" ]; then
  mkdir -p "$docs"
  cp "$out"/windows-route-{1-waiting,6-done,7-save-dialog}.png "$docs/"
fi
