#!/usr/bin/env bash
# Builds the Debian package from a finished Release build and checks it: its name, its
# files, its desktop entry and manual page, its dependencies, and the converter run from
# the unpacked package on the bundled example.
# Usage: test_package.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")

fail() {
  echo "package check: $*" >&2
  exit 1
}

cmake --build "$build" --target package
version=$("$build/cli/tallox-convert" --version | awk '{print $2}')
package="$build/tallox_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || fail "no package $package"

expected="./usr/bin/tallox
./usr/bin/tallox-convert
./usr/share/applications/tallox.desktop
./usr/share/icons/hicolor/64x64/apps/tallox.png
./usr/share/icons/hicolor/scalable/apps/tallox.svg
./usr/share/man/man1/tallox-convert.1.gz"
# Everything but folders; the test client, the preview program and the tests stay out.
files=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$files" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$files") >&2 || true
  fail "the package holds other files than expected (< expected, > found)"
fi

depends=$(dpkg-deb -f "$package" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks the Qt 6 Widgets library: $depends"
recommends=$(dpkg-deb -f "$package" Recommends)
grep -q 'qt6-translations-l10n' <<<"$recommends" || fail "Recommends lacks Qt's translations: $recommends"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$package" "$root/unpacked"
desktop-file-validate "$root/unpacked/usr/share/applications/tallox.desktop" \
  || fail "the desktop entry is not valid"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
  "$root/unpacked/usr/share/man/man1/tallox-convert.1.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page gives warnings: $warnings"
if missing=$(ldd "$root/unpacked/usr/bin/tallox" | grep 'not found'); then
  fail "the desktop program lacks libraries: $missing"
fi

[ "$("$root/unpacked/usr/bin/tallox-convert" --version)" = "tallox-convert $version" ] \
  || fail "the unpacked tallox-convert does not report version $version"
bash scripts/convert_example.sh "$root/unpacked/usr/bin/tallox-convert" "$root/posteringer.se"
grep -q '^#VER' "$root/posteringer.se" || fail "the SIE file written by the unpacked converter has no #VER line"
echo "package checked: $package"
echo "Depends: $depends"
