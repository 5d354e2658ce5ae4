#!/usr/bin/env bash
# Installs the Debian packages that are missing: "run" those that building and running
# the tool need, "test" those and what the tests need besides.
# Usage: setup.sh run|test
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n fonts-dejavu-core
)
# The sanitizer and fuzz builds, GoogleTest and Google Benchmark, the real-window checks
# under Xvfb, the Debian package's checks, and the Windows side: Qt built from Debian's
# source package (dpkg-source, patch, xz), the cross compiler, Wine with its fonts, the
# installer (msitools' wixl) and signing.
test_packages=(
  clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth x11-utils xdotool imagemagick
  dpkg-dev desktop-file-utils man-db
  g++-mingw-w64-x86-64-posix wine64 fonts-wine
  patch xz-utils wixl msitools osslsigncode openssl
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
