#!/usr/bin/env bash
# rollvane_desk as a user starts it, in a real X server: its window "Rollvane" appears at 1280 x 720 and
# closing it ends the program with exit code 0; without its app module it exits 1 with the message.
set -euo pipefail
bin_dir=$1
tools=$(cd "$(dirname "$0")/../../scripts/tools" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Without data/ beside it the program cannot load the app module.
cp "$bin_dir/rollvane_desk" "$work/"
set +e
QT_QPA_PLATFORM=offscreen "$work/rollvane_desk" >"$work/out" 2>"$work/err"
code=$?
set -e
[ "$code" -eq 1 ] || fail "missing module: exit code $code, expected 1"
grep -qx "Failed to create view controller." "$work/err" || fail "missing module: message not on stderr: $(cat "$work/err")"
echo "PASS: missing app module gives exit 1 and the message"

# With the module, under Xvfb: wait for the window, check it, close it like a window manager would.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1600x900x24" bash -c '
  set -euo pipefail
  QT_QPA_PLATFORM=xcb "$1/rollvane_desk" & pid=$!
  geometry=$(/usr/bin/python3 "$2/x11_window.py" wait-mapped Rollvane 20)
  echo "window geometry: $geometry"
  [ "$geometry" = "1280x720" ] || { echo "FAIL: geometry $geometry" >&2; kill $pid; exit 1; }
  /usr/bin/python3 "$2/x11_window.py" close Rollvane
  set +e; wait $pid; code=$?; set -e
  [ "$code" -eq 0 ] || { echo "FAIL: exit code $code after closing" >&2; exit 1; }
  echo "PASS: window shown at 1280x720 and closing it exits 0"
' _ "$bin_dir" "$tools"
