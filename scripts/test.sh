#!/usr/bin/env bash
# Installs what is missing, builds the test build (with the address and undefined
# behaviour sanitizers), checks that the install list covers every package the
# configure step loaded, and runs every test: the window tests that need a desktop
# in X sessions with window managers that this script starts and stops. Run as
# root, it runs the tests of the file layer, the starter and the writers once more
# as an ordinary account. Then the tests of the threaded code run once more, built
# with the thread sanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test
"$root/scripts/build.sh" tsan
"$root/scripts/check-deps.sh" "$root/build/test"
cd "$root/build/test"
"$root/scripts/xsession.sh" ctest --output-on-failure -j "$(nproc)" -LE desktop
# Root passes by the modes and owners a user meets: as CI runs this as root, the
# tests of the file layer, the starter and the writers run again as a user would.
if [ "$(id -u)" -eq 0 ]; then
    "$root/scripts/test-as-user.sh"
fi

# The desktop tests under three window managers that frame, place and focus
# windows each in their own way, each in an X session of its own at a common
# laptop size (icewm with its task bar, so that the work area is smaller than
# the screen), at the same time; beside them the frame tests under jwm on a
# small screen, and the setup notebook's places under i3, which tiles all
# windows but dialogs and announces no decoration. Then the frame tests on a
# desktop scaled by 2, and at another size. A test that fails runs once more,
# since a window manager under the load of five sessions at once now and then
# takes longer than a test waits; what passed only on a second try is named.
desktop_run() {
    local name=$1
    shift
    if env "$@" "$root/scripts/xsession.sh" ctest --output-on-failure --repeat until-pass:2 -L desktop \
        ${tests:+-R "$tests"} >"$logs/$name.log" 2>&1; then
        local again
        again=$(grep -o 'Test *#[0-9]*: [^ ]* \.*\*\*\*[A-Za-z]*' "$logs/$name.log" | sed 's/ \.*\*\*\*/: /' || true)
        echo "desktop tests, $name: passed ($(($(date +%s) - start)) s)"
        if [ -n "$again" ]; then
            echo "  passed only on a second try:"
            echo "$again" | sed 's/^/    /'
        fi
    else
        echo "desktop tests, $name: FAILED ($(($(date +%s) - start)) s)"
        return 1
    fi
}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
failed=0
start=$(date +%s)
tests=""
runs=()
for wm in openbox xfwm4 icewm; do
    desktop_run "$wm" VESK_WINDOW_MANAGER=$wm VESK_SCREEN=1366x768 &
    runs+=($!)
done
tests=FrameRectangle
desktop_run "jwm at 1024x768" VESK_WINDOW_MANAGER=jwm VESK_SCREEN=1024x768 &
runs+=($!)
tests=FrameRectangle.SetupNotebook
desktop_run "i3" VESK_WINDOW_MANAGER=i3 VESK_SCREEN=1366x768 &
runs+=($!)
for run in "${runs[@]}"; do
    wait "$run" || failed=1
done
start=$(date +%s)
tests=FrameRectangle
desktop_run "openbox scaled by 2" VESK_SCREEN=2560x1600 QT_SCALE_FACTOR=2 || failed=1
desktop_run "xfwm4 at 1280x800" VESK_WINDOW_MANAGER=xfwm4 VESK_SCREEN=1280x800 || failed=1
if [ $failed -ne 0 ]; then
    for log in "$logs"/*.log; do
        grep -q "100% tests passed" "$log" || { echo "=== ${log##*/}"; cat "$log"; }
    done
    exit 1
fi

cd "$root/build/tsan"
# The thread sanitizer of this compiler needs the address layout it was built
# for: kernels that randomise more address bits than it knows make it stop at
# start-up, so the run goes without address randomisation.
setarch "$(uname -m)" -R ctest --output-on-failure -j "$(nproc)"
