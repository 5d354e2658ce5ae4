#!/usr/bin/env bash
# Lays out a demonstration of the Uniconta route in one folder, apart from the user's
# own files: a copy of the tool with the stand-in client beside it (which delivers a
# small bakery's data), a Documents folder, and settings that mark the client as
# installed. Prints the command that starts it.
# Usage: demo_setup.sh <build folder> <demo folder>
set -euo pipefail

build=$(realpath "$1")
demo=$(realpath -m "$2")
source_dir=$(realpath "$(dirname "$0")/..")

rm -rf "$demo"
mkdir -p "$demo/Unic" "$demo/Documents" "$demo/config/Orbec Informatik" "$demo/skovrand/unic"
cp "$build/main_window/tallox" "$demo/tallox"
cp "$build/client_bridge/test_client/VIRERIzeror.exe" "$demo/Unic/VIRERIzeror.exe"
cp "$source_dir/client_bridge/test_client/demo.scenario" "$demo/Unic/VIRERIzeror.scenario"
printf 'XDG_DOCUMENTS_DIR="%s"\n' "$demo/Documents" >"$demo/config/user-dirs.dirs"
touch "$demo/skovrand/unic/VIRERIzeror.application"
printf '[ProgramInfo]\ninstalledIn=%s\n' "$demo/skovrand" >"$demo/config/Orbec Informatik/Orbec:Skovrand.conf"
printf 'XDG_CONFIG_HOME=%q %q\n' "$demo/config" "$demo/tallox"
