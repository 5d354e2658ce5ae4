#!/usr/bin/env bash
# The Windows side: cross-builds the whole product with its tests for 64-bit Windows
# (MinGW-w64, scripts/build_windows.sh), checks that tallox-convert.exe needs no DLL beside
# the system's, and runs the tests under Wine in a prefix of the build folder's own: the
# windows' tests on the offscreen platform, and among the rest the check that the Linux and
# the Windows tallox-convert write the same SIE files.
# Usage: scripts/test_windows.sh [BUILD_FOLDER [LINUX_TALLOX_CONVERT]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
linux_convert=$(realpath "${2:-build/cli/tallox-convert}")

# Wine without questions or windows: no Mono or Gecko installers, no debug chatter.
export WINEPREFIX="$PWD/$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# It installs what the tests need first.
bash scripts/build_windows.sh "$build" -DTALLOX_LINUX_CONVERT="$linux_convert"

# Only the system's own DLLs: the C and C++ runtimes are linked in.
dlls=$(x86_64-w64-mingw32-objdump -p "$build/cli/tallox-convert.exe" | sed -n 's/^\s*DLL Name: //p')
echo "tallox-convert.exe imports: $(echo $dlls)"
if echo "$dlls" | grep -viqE '^(kernel32|advapi32|msvcrt|shell32|version|user32)\.dll$'; then
  echo "tallox-convert.exe needs a DLL that Windows does not bring" >&2
  exit 1
fi

# One server for the whole run, and the prefix's services started before ctest: a service
# started by a test would keep the test's output open.
mkdir -p "$WINEPREFIX"
"$wineserver" -k >/dev/null 2>&1 || true  # a server left by an earlier run
"$wineserver" -p </dev/null >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
"$wine" wineboot --init </dev/null >/dev/null 2>&1
# Every test has a time-out of its own; this one is for any test that lacks it. A test that
# fails is run once more: Wine now and then fails to start one of many programs started at
# once (seen as a failure after 0.01 s with no output), which a test failing for its own
# reasons does again.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2
