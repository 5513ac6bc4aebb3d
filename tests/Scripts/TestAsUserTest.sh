#!/usr/bin/env bash
# scripts/test-as-user.sh, run by root over a checkout of its own whose build
# holds one test, as an account made for this test (so that ending the
# account's processes ends nothing of a run beside it).
#
# Root must write nothing for the account into a folder that the account
# already owns: the moment a folder is handed over (by install, chown, chgrp,
# chmod or mkdir), the account here puts a link at the name of the test list
# that root writes, to a file of root's, which must keep its content. And no
# process of the account may outlive the run: its one test leaves one running.
# Then a test of the account fails, printing what would act on a terminal: it
# reaches root's as visible text.
# Usage: TestAsUserTest.sh <source folder>
set -euo pipefail
source=$1
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: only root can run tests as another account; this test runs as uid $(id -u)"
    exit 77
fi

account=vesk2-test-$$
work=$(mktemp -d)
account_runs() {
    local uid
    uid=$(id -u "$account" 2>/dev/null) || return 1
    ps -o stat= -U "$uid" -u "$uid" | grep -v '^Z' >/dev/null
}
clean_up() {
    if id -u "$account" >/dev/null 2>&1; then
        while account_runs; do
            pkill -KILL -U "$account" || true
            pkill -KILL -u "$account" || true
        done
        # Processes that ended, not yet reaped, count as the account's for
        # userdel; -f removes it all the same.
        userdel -f "$account"
        if getent group "$account" >/dev/null; then groupdel "$account"; fi
    fi
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 130' INT TERM HUP
chmod 711 "$work"

# Root's own file, in a folder of root's alone.
mkdir -m 700 "$work/root"
target=$work/root/target
echo "root's own file" >"$target"
cp -p "$target" "$work/root/expected"

checkout=$work/checkout
mkdir -p -m 755 "$checkout/scripts" "$checkout/build/test"
cp "$source/scripts/test-as-user.sh" "$checkout/scripts/"
# The run needs no desktop.
printf '#!/bin/sh\nexec "$@"\n' >"$checkout/scripts/xsession.sh"
printf '#!/bin/sh\nsetsid sleep 1000 </dev/null >/dev/null 2>&1 &\n' >"$checkout/leave-running.sh"
chmod 755 "$checkout/scripts/"*.sh "$checkout/leave-running.sh"
cat >"$checkout/build/test/CTestTestfile.cmake" <<CTEST
add_test(LeavesAProcessRunning /bin/sh $checkout/leave-running.sh)
set_tests_properties(LeavesAProcessRunning PROPERTIES LABELS unprivileged)
CTEST

# Each command that may hand a folder over runs as a stand-in that runs it and
# then, as the account, puts the link into each folder named that the account
# may now write.
hooks=$work/root/hooks
mkdir "$hooks"
cat >"$hooks/hand-over" <<'HOOK'
#!/bin/sh
PATH=${PATH#*:}
export PATH
"$(basename "$0")" "$@" || exit
id -u "$VESK_TEST_ACCOUNT" >/dev/null 2>&1 || exit 0
for argument; do
    if [ -d "$argument" ] &&
        setpriv --reuid="$VESK_TEST_ACCOUNT" --regid="$VESK_TEST_ACCOUNT" --clear-groups \
            ln -s "$HAND_OVER_TARGET" "$argument/CTestTestfile.cmake" 2>/dev/null; then
        echo "$argument" >>"$HAND_OVER_LOG"
    fi
done
HOOK
chmod 755 "$hooks/hand-over"
for command in install chown chgrp chmod mkdir; do
    ln -s hand-over "$hooks/$command"
done

status=0
output=$(PATH="$hooks:$PATH" VESK_TEST_ACCOUNT=$account HAND_OVER_TARGET=$target HAND_OVER_LOG=$work/root/planted \
    "$checkout/scripts/test-as-user.sh" 2>&1) || status=$?
echo "$output"
failed=0
if [ "$status" -ne 0 ] || ! grep -q 'passed, 100% tests passed, 0 tests failed out of 1' <<<"$output"; then
    echo "FAILED: the run of the one test did not pass (exit $status)"
    failed=1
fi
if [ ! -s "$work/root/planted" ]; then
    echo "FAILED: no folder was handed to the account by the commands watched here"
    failed=1
fi
if ! cmp -s "$target" "$work/root/expected" || [ "$(stat -c %u:%g:%a "$target")" != "$(stat -c %u:%g:%a "$work/root/expected")" ]; then
    echo "FAILED: root wrote through the account's link into its own file, which now holds:"
    cat "$target"
    failed=1
fi
if account_runs; then
    echo "FAILED: processes of the account outlived the run:"
    ps -o pid,stat,args -U "$account" -u "$account"
    failed=1
fi

# A window title and a cleared screen, as escape sequences.
printf '#!/bin/sh\nprintf "\\033]0;owned\\007\\033[2J"\nexit 1\n' >"$checkout/fails.sh"
chmod 755 "$checkout/fails.sh"
cat >"$checkout/build/test/CTestTestfile.cmake" <<CTEST
add_test(FailsWithEscapes /bin/sh $checkout/fails.sh)
set_tests_properties(FailsWithEscapes PROPERTIES LABELS unprivileged)
CTEST
status=0
output=$(VESK_TEST_ACCOUNT=$account "$checkout/scripts/test-as-user.sh" 2>&1) || status=$?
if [ "$status" -eq 0 ] || ! grep -qF '^[]0;owned^G^[[2J' <<<"$output"; then
    echo "FAILED: the failing test's output was not shown as text (exit $status):"
    cat -v <<<"$output"
    failed=1
fi
if [ "$(printf '%s' "$output" | tr -d -c '\033\007' | wc -c)" -ne 0 ]; then
    echo "FAILED: control characters of the account's output reached the terminal"
    failed=1
fi
exit $failed
