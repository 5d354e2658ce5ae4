# Shared by the real-window checks, which source it: skipping where the X tools are
# missing, running again on a virtual X display, and finding a window by caption.

readonly skip=77

# Exits with the skip code when a tool the checks need is not installed.
require_x_tools() {
  for tool in xvfb-run xdotool import; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed"
      exit "$skip"
    fi
  done
}

# Runs the calling script again, with the same arguments, on a virtual X display;
# returns only when already there.
run_on_virtual_display() {
  if [ -z "${TALLOX_CHECK_ON_DISPLAY:-}" ]; then
    exec env TALLOX_CHECK_ON_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$@"
  fi
  export QT_QPA_PLATFORM=xcb
}

# Prints the id of the window captioned exactly $1, waiting up to 10 seconds; fails
# when none appears.
find_window() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    echo "no window captioned \"$1\" appeared" >&2
    return 1
  fi
  echo "$window"
}
