# Shared by the real-window checks, which source it: skipping where the X tools are
# missing, running again on a virtual X display of its own, and finding a window by caption.

readonly skip=77

# Exits with the skip code when a tool the checks need is not installed.
require_x_tools() {
  for tool in Xvfb xdotool import; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit "$skip"
    fi
  done
}

# Runs the calling script again, with the same arguments, on a virtual X display, and
# exits with its status; returns only when already there. The machine is shared with
# other test runs, so the X server picks a display number nobody holds (-displayfd)
# instead of the check guessing one, and it is ended and waited for before the next
# check starts. When a program cannot reach the display, the server's log tells why.
run_on_virtual_display() {
  if [ -n "${TALLOX_CHECK_ON_DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=xcb
    return
  fi
  local folder server number status=0
  folder=$(mktemp -d)
  mkfifo "$folder/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1000x24 3>"$folder/display" 2>"$folder/xvfb.log" &
  server=$!
  # shellcheck disable=SC2064  # expanded now, while the function's locals exist
  trap "kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf '$folder'" EXIT
  # Xvfb writes the number once it takes connections, or ends without one.
  if ! read -r -t 30 number <"$folder/display" || [ -z "$number" ]; then
    echo "the virtual X server did not start:"
    cat "$folder/xvfb.log"
    exit 1
  fi
  DISPLAY=":$number" TALLOX_CHECK_ON_DISPLAY=1 bash "$@" || status=$?
  if ! kill -0 "$server" 2>/dev/null; then
    echo "the virtual X server ended during the check:"
    cat "$folder/xvfb.log"
    status=1
  fi
  exit "$status"
}

# Prints the id of the window captioned exactly $1 once it is shown, waiting up to 30
# seconds, or less when the program whose id is $2 ends first; fails when none appears.
find_window() {
  local window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    if [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "no window captioned \"$1\" appeared" >&2
    return 1
  fi
  echo "$window"
}

# Waits until no shown window is captioned exactly $1, at most 15 seconds; fails otherwise.
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "the window \"$1\" did not close" >&2
  return 1
}
