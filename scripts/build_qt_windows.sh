#!/usr/bin/env bash
# Builds Qt 6 (Core, Gui, Widgets) for 64-bit Windows from Debian's own qt6-base source
# package, with the project's MinGW-w64 toolchain and Debian's Qt host tools, and installs
# it into a cache folder outside the clone that later runs reuse. Prints that folder.
# Usage: scripts/build_qt_windows.sh [CACHE_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
cache=${1:-${TALLOX_CACHE:-/var/cache/tallox}}

qt_version=6.4.2
source_version=6.4.2+dfsg-10
toolchain="$project/cmake/mingw-w64-x86_64.cmake"
patch_file="$project/scripts/qt_windows_without_direct2d.patch"

# Only what the program needs: Core, Gui and Widgets as DLLs, the windows platform plugin
# and offscreen (which needs FreeType) for the tests, every third-party library bundled.
# Debian's tarball drops the tablet header wintab.h; dynamic OpenGL would need OpenGL.
qt_options=(
  -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_system_doubleconversion=OFF
)

hash=$( (echo "$source_version" "${qt_options[@]}"; cat "$toolchain" "$patch_file") | sha256sum | cut -c1-12)
prefix="$cache/qt-$qt_version-mingw-$hash"
# Written last: a build cut off half-way is never taken for a whole one.
done_mark="$prefix/tallox-qt-complete"
if [ -f "$done_mark" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# One build at a time: a second run waits, then finds the first one's Qt.
exec 9>"$cache/qt-build.lock"
flock 9
if [ -f "$done_mark" ]; then
  echo "$prefix"
  exit 0
fi

# The source through a deb-src entry of our own, kept out of the system's apt configuration.
apt_dir="$cache/apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$cache/source"
address=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
cat >"$apt_dir/sources/debian-src.sources" <<EOF
Types: deb-src
URIs: ${address:-http://deb.debian.org/debian}
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o Dir::Etc::SourceParts="$apt_dir/sources" -o Dir::Etc::SourceList=/dev/null
  -o Dir::State::Lists="$apt_dir/lists")
dsc="$cache/source/qt6-base_$source_version.dsc"
if [ ! -f "$dsc" ]; then
  apt-get "${apt_options[@]}" update -qq
  (cd "$cache/source" && apt-get "${apt_options[@]}" source --download-only -qq "qt6-base=$source_version" 2>&1 |
    grep -v "unsandboxed as root" >&2 || true)
fi

# A build cut off half-way goes on where it stopped.
work="$cache/qt-work-$hash"
if [ ! -f "$work/src-ready" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  # apt checked the files against the signed index; the source's own signature needs a
  # keyring Debian keeps elsewhere.
  dpkg-source --no-check -x "$dsc" "$work/src" >"$work/extract.log" 2>&1
  patch -p1 -d "$work/src" <"$patch_file" >>"$work/extract.log"
  touch "$work/src-ready"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
start=$(date +%s)
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${launcher[@]}" "${qt_options[@]}" >"$work/configure.log"
cmake --build "$work/build" -j "$(nproc)" >"$work/build.log"
rm -rf "$prefix"
cmake --install "$work/build" >"$work/install.log"
touch "$done_mark"
echo "Qt $qt_version for Windows built in $(($(date +%s) - start)) s" >&2
rm -rf "$work"
echo "$prefix"
