#!/usr/bin/env bash
# Runs the tests labelled unprivileged of the test build (the file layer, the
# starter and the writers) once more as an ordinary account, with umask 002 and
# a group of its own, as a user of a system with private groups runs them: what
# root passes by (modes, owners, a group-writable build) is met there. Needs root.
# The account, vesk-tests (VESK_TEST_ACCOUNT names another), is made where it is
# missing, and stays. Where a folder above the checkout is closed to it (a clone
# under /root), the run sees the checkout at its own path in a mount namespace of
# its own, the rest of that folder hidden; the machine keeps its modes. Every
# process of the account is ended when the run ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/test
account=${VESK_TEST_ACCOUNT:-vesk-tests}
[ "$(id -u)" -eq 0 ] || { echo "test-as-user: only root can run tests as another account" >&2; exit 2; }
[ -f "$build/CTestTestfile.cmake" ] || { echo "test-as-user: no test build in $build" >&2; exit 2; }

if ! id -u "$account" >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$account"
fi
uid=$(id -u "$account")
gid=$(id -g "$account")
# The group must be the account's alone, as a private group is, or the wrapper
# rightly refuses the group-writable folders the account makes.
others=$(getent passwd | awk -F: -v gid="$gid" -v uid="$uid" '$4 == gid && $3 != uid' | wc -l)
members=$(getent group "$gid" | cut -d: -f4)
if [ "$others" -ne 0 ] || { [ -n "$members" ] && [ "$members" != "$account" ]; }; then
    echo "test-as-user: the group of $account ($gid) is not a group of its own" >&2
    exit 1
fi

as_account() {
    setpriv --reuid="$uid" --regid="$gid" --init-groups \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" USER="$account" LOGNAME="$account" \
        XDG_RUNTIME_DIR="$work/runtime" LANG="${LANG:-C.UTF-8}" "$@"
}

# Ends every process of the account: what a test left running, and any other.
# kill -1, sent as the account, reaches all of them at once, so that none gets
# away by forking meanwhile; root ends those whose effective id alone is the
# account's. One that has ended and waits to be reaped runs nothing.
account_runs() { ps -o stat= -U "$uid" -u "$uid" | grep -v '^Z' >/dev/null; }
end_account() {
    while account_runs; do
        setpriv --reuid="$uid" --regid="$gid" --clear-groups kill -KILL -1 2>/dev/null || true
        pkill -KILL -u "$uid" || true
    done
}

# The test lists of the test programs are brought up to date here, where they
# can be written; the account's CTest keeps its own records in a folder it owns
# and reads the tests from the build. Root writes what it writes there before the
# folder is the account's: after that, a process of the account could have put
# a link at the name.
(cd "$build" && ctest -N >/dev/null)
work=$(mktemp -d -p /tmp)
trap 'end_account; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP
chmod 711 "$work"
mkdir -m 700 "$work/ctest"
printf 'subdirs("%s")\n' "$build" >"$work/ctest/CTestTestfile.cmake"
chown "$uid:$gid" "$work/ctest"
install -d -o "$uid" -g "$gid" -m 700 "$work/home" "$work/runtime"

# The first folder on the way to the checkout that the account may not pass.
closed=""
folder=""
IFS=/ read -ra parts <<<"${root#/}"
for part in "${parts[@]}"; do
    folder="$folder/$part"
    if ! as_account test -x "$folder"; then
        closed=$folder
        break
    fi
done

run() {
    if [ -n "$closed" ]; then
        # The checkout, bound to a place outside the closed folder; an empty
        # folder that everyone may pass over the closed one; the checkout at
        # its path in it.
        mkdir "$work/checkout"
        mount --rbind "$root" "$work/checkout"
        mount -t tmpfs -o mode=0755 vesk-tests "$closed"
        (umask 022 && mkdir -p "$root")
        mount --rbind "$work/checkout" "$root"
    fi
    if ! as_account test -r "$build/CTestTestfile.cmake"; then
        echo "test-as-user: $account cannot read the test build in $build (a folder of the checkout is closed to it)" >&2
        return 1
    fi
    as_account bash -c 'umask 002 && cd "$1" && exec "$2" ctest --output-on-failure -j "$(nproc)" -L unprivileged' \
        - "$work/ctest" "$root/scripts/xsession.sh"
}

start=$(date +%s)
what="tests labelled unprivileged, as the account $account (uid $uid, a group of its own), umask 002"
export root build closed work uid gid account
if [ -n "$closed" ]; then
    unshare --mount --propagation private bash -c "$(declare -f as_account run); set -euo pipefail; run" \
        >"$work/log" 2>&1 && result=0 || result=$?
else
    run >"$work/log" 2>&1 && result=0 || result=$?
fi
# What the account's processes printed reaches root's terminal with its control
# characters shown as text (cat -v), so that none of them acts on the terminal.
summary=$(grep -E 'tests passed|tests failed' "$work/log" | tail -n 1 | cat -v || true)
if [ "$result" -eq 0 ]; then
    echo "$what: passed, ${summary:-no summary} ($(($(date +%s) - start)) s)"
    grep -E '\(Skipped\)$' "$work/log" | sed 's/^[[:space:]0-9]*- \(.*\) (Skipped)$/  skipped: \1/' | cat -v || true
else
    cat -v "$work/log"
    echo "$what: FAILED ($(($(date +%s) - start)) s)"
    exit 1
fi
