#!/usr/bin/env bash
# Builds the Windows product with MinGW-w64 and a Qt built for Windows from Debian's
# sources (built first when the cache lacks it): the programs and, unless told otherwise,
# their tests; then the deploy folder (tallox.exe with the DLLs and plugins it loads, as
# windeployqt would lay them out) and the Windows Installer package made from it.
# Usage: scripts/build_windows.sh [BUILD_FOLDER [CMAKE_OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows}
shift || true
bash scripts/setup.sh test

qt=$(bash scripts/build_qt_windows.sh)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTALLOX_BUILD_UI=ON -DTALLOX_BUILD_BENCH=OFF -DTALLOX_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DTALLOX_QT_WINDOWS="$qt" "${launcher[@]}" "$@"
cmake --build "$build" -j "$(nproc)"

# The deploy folder: what the installer installs. The MinGW runtime DLLs sit beside the
# Qt DLLs, which were built against them, as Qt's own MinGW builds ship them.
deploy="$build/deploy"
rm -rf "$deploy"
mkdir -p "$deploy/platforms" "$deploy/styles" "$deploy/translations"
cp "$build/main_window/tallox.exe" "$deploy/"
cp "$qt"/bin/Qt6{Core,Gui,Widgets}.dll "$deploy/"
cp "$qt/plugins/platforms/qwindows.dll" "$deploy/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$deploy/styles/"
# Qt's FreeType engine draws whole letters at every display scale; its GDI engine cuts the
# left edges off letters at 125 and 150 % (docs/windows.md, "Display scale").
printf '[Platforms]\nWindowsArguments = fontengine=freetype\n' >"$deploy/qt.conf"
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  cp "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")" "$deploy/"
done
# Debug symbols are of no use to a user and make up most of the DLLs' size.
find "$deploy" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# Qt's own Danish texts (file dialogs, standard buttons): the same Qt version as Debian's.
cp /usr/share/qt6/translations/qtbase_da.qm "$deploy/translations/"

version=$(sed -n 's/^project(Tallox VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bash packaging/windows/make_msi.sh "$deploy" "$version" "$build/tallox-$version-x64.msi"
