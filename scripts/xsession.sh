#!/usr/bin/env bash
# Runs a command inside a desktop of its own: an X server (Xvfb) on a free display
# with a window manager, both stopped when the command ends, whatever way it ends.
# The command finds the display in DISPLAY.
#   VESK_WINDOW_MANAGER  openbox (the default), xfwm4, icewm or jwm (icewm and jwm
#                        with their task bars, so that the work area is smaller
#                        than the screen), or i3 (a tiling window manager, with
#                        its bar; dialogs float)
#   VESK_SCREEN          the screen's size, WxH (default 1366x768)
# The window managers read none of the user's settings: each gets a home of its own.
# Usage: xsession.sh <command> [arguments...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: xsession.sh <command> [arguments...]" >&2; exit 2; }
wm=${VESK_WINDOW_MANAGER:-openbox}
screen=${VESK_SCREEN:-1366x768}
case "$wm" in
openbox | xfwm4 | icewm | jwm | i3) ;;
*) echo "xsession: unknown window manager '$wm' (openbox, xfwm4, icewm, jwm or i3)" >&2; exit 2 ;;
esac
[[ "$screen" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "xsession: screen size '$screen' is not WxH" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
stop() {
    # The window manager runs in a process group of its own, with the helpers it
    # started (xfwm4's message bus and settings daemon).
    if [ -n "$wm_pid" ]; then
        kill -- "-$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 130' INT TERM HUP

# Xvfb picks the first free display itself and writes its number to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || { echo "xsession: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$number"

mkdir -p "$work/home"
wm_environment=(HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
    XDG_DATA_HOME="$work/home/.local/share" NO_AT_BRIDGE=1)
case "$wm" in
openbox) wm_command=(openbox --sm-disable) ;;
# xfwm4 takes its settings from xfconfd, which it reaches over a session message
# bus: a private one, started and ended with it. Its compositor is off, as on
# most desktops that run it on plain X.
xfwm4) wm_command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
icewm) wm_command=(icewm) ;;
# jwm with a task bar along the bottom, and its own defaults for all else.
jwm)
    cat >"$work/home/.jwmrc" <<'JWMRC'
<?xml version="1.0"?>
<JWM>
    <Tray x="0" y="-1" height="25" autohide="off">
        <TaskList maxwidth="256"/>
        <Clock format="%H:%M"/>
    </Tray>
</JWM>
JWMRC
    wm_command=(jwm)
    ;;
# i3 with its bar; it floats dialogs and windows with an owner, tiles the rest.
# The focus stays where it is when the pointer crosses a window.
i3)
    cat >"$work/home/i3.config" <<'I3CONFIG'
# i3 config file (v4)
font pango:DejaVu Sans 8
focus_follows_mouse no
bar {
    position bottom
}
I3CONFIG
    wm_command=(i3 -c "$work/home/i3.config")
    ;;
esac
setsid env "${wm_environment[@]}" "${wm_command[@]}" >"$work/wm.log" 2>&1 &
wm_pid=$!

# The window manager is up once it has claimed the screen; xfwm4, icewm and jwm
# also have to have published the work area, icewm's and jwm's without their
# task bars; i3 has to have its bar on the screen.
ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
    case "$wm" in
    openbox) return 0 ;;
    xfwm4) xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' ;;
    icewm | jwm)
        local area
        area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\3x\4/p')
        [ -n "$area" ] && [ "$area" != "$screen" ]
        ;;
    i3) xdotool search --onlyvisible --class i3bar >/dev/null 2>&1 ;;
    esac
}
for _ in $(seq 200); do
    ready && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
done
ready || { echo "xsession: $wm did not start" >&2; cat "$work/wm.log" >&2; exit 1; }

status=0
"$@" || status=$?
exit $status
