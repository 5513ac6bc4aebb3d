#!/usr/bin/env bash
# Runs a command inside a desktop of its own: an X server (Xvfb) on a free display
# with the openbox window manager, both stopped when the command ends, whatever
# way it ends. The command finds the display in DISPLAY.
# Usage: xsession.sh <command> [arguments...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: xsession.sh <command> [arguments...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

# Xvfb picks the first free display itself and writes its number to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || { echo "xsession: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it has claimed the screen.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { echo "xsession: openbox did not start" >&2; cat "$work/openbox.log" >&2; exit 1; }

status=0
"$@" || status=$?
exit $status
