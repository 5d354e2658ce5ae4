#!/usr/bin/env bash
# Starts the real program on a virtual X display, finds its main window by caption,
# checks its size, photographs it and closes it with its "Luk" button. The picture is
# kept at the given path; with TALLOX_REFRESH_DOCS=1 it also replaces the README's
# main-window.png in docs/.
# Usage: real_window_check.sh <path of tallox> <screenshot.png> <docs folder>
set -euo pipefail

source "$(dirname "$0")/../support/virtual_display.sh"
readonly caption="Zentora's Tallox "
require_x_tools

tallox=$(realpath "$1")
shot=$(realpath -m "$2")
docs=$(realpath -m "$3")
run_on_virtual_display "$0" "$tallox" "$shot" "$docs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A settings file that marks the companion client as installed.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Orbec Informatik" "$work/skovrand/unic"
touch "$work/skovrand/unic/VIRERIzeror.application"
printf '[ProgramInfo]\ninstalledIn=%s\n' "$work/skovrand" >"$XDG_CONFIG_HOME/Orbec Informatik/Orbec:Skovrand.conf"
"$tallox" &
pid=$!

if ! window=$(find_window "$caption" "$pid"); then
  kill "$pid"
  exit 1
fi

eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$WIDTH" != 719 ] || [ "$HEIGHT" != 431 ]; then
  echo "window is ${WIDTH}x${HEIGHT}, expected 719x431"
  kill "$pid"
  exit 1
fi

sleep 1
import -window "$window" "$shot"
echo "screenshot: $shot"

# "Luk" sits in the bottom right corner, above the 24 pixel bottom band.
xdotool mousemove --window "$window" $((WIDTH - 50)) $((HEIGHT - 50)) click 1
for _ in $(seq 50); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the window did not close on \"Luk\""
  kill "$pid"
  exit 1
fi
wait "$pid"
if [ -n "${TALLOX_REFRESH_DOCS:-}" ]; then
  mkdir -p "$docs"
  cp "$shot" "$docs/main-window.png"
fi
