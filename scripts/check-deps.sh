#!/usr/bin/env bash
# Checks that every CMake file the configure step of a build directory loaded from
# the system comes from a package that scripts/debian-packages.txt names or that
# those packages depend on. install-deps.sh installs without Recommends, so a file
# that only a Recommends brings would be missing on a fresh machine.
# Usage: check-deps.sh <build directory>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check-deps.sh <build directory>}" && pwd)
list="$root/scripts/debian-packages.txt"

# The Ninja generator lists every file the configure step read as an input of
# build.ninja; keep those outside the source and build trees.
loaded=$(sed -n 's/^build build\.ninja: RERUN_CMAKE [^|]*| //p' "$build/build.ninja" |
    sed 's/\$ /\o001/g; s/\$:/:/g; s/\$\$/$/g' | tr ' ' '\n' | tr '\001' ' ' |
    grep '^/' | grep -v -e "^$root/" -e "^$build/" || true)
[ -n "$loaded" ] || { echo "check-deps: no configure inputs found in $build/build.ninja" >&2; exit 1; }

# The named packages with everything they depend on, kept until the list or the
# package database changes.
key=$(cat "$list" <(stat -c %Y /var/lib/dpkg/status /var/lib/apt/lists 2>/dev/null) | sha256sum | cut -c1-16)
closure="$build/CMakeFiles/deb-closure-$key.txt"
if [ ! -s "$closure" ]; then
    rm -f "$build"/CMakeFiles/deb-closure-*.txt
    sed 's/#.*//' "$list" | tr -s ' \t' '\n' | sed '/^$/d' |
        xargs apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
            --no-breaks --no-replaces --no-enhances 2>/dev/null |
        grep -v '^ ' | sort -u > "$closure.tmp"
    mv "$closure.tmp" "$closure"
fi

# Owner of each loaded file, as "package<TAB>path"; a path dpkg does not know is
# tried once more with its links resolved (merged /usr).
owners() {
    dpkg-query -S "$@" 2>/dev/null |
        sed -n 's/^\(.*\): \(\/.*\)$/\1\t\2/p' | sed 's/:[a-z0-9_]*\t/\t/; s/:[a-z0-9_]*, /, /g'
}
mapfile -t files <<< "$loaded"
owned=$(owners "${files[@]}" || true)
unknown=$(comm -23 <(printf '%s\n' "${files[@]}" | sort -u) <(cut -f2 <<< "$owned" | sort -u))

missing=$(
    while IFS=$'\t' read -r pkgs path; do
        [ -n "$path" ] || continue
        found=""
        for p in ${pkgs//,/ }; do
            grep -qxF "$p" "$closure" && { found=yes; break; }
        done
        [ -n "$found" ] || echo "$pkgs	$path"
    done <<< "$owned"
)

status=0
if [ -n "$missing" ]; then
    status=1
    while IFS=$'\t' read -r pkgs path; do
        echo "check-deps: missing package $pkgs in scripts/debian-packages.txt (configure loaded $path)" >&2
    done < <(sort -u -t$'\t' -k1,1 <<< "$missing")
fi
while read -r path; do
    [ -n "$path" ] || continue
    real=$(readlink -f "$path" || true)
    if [ "$real" != "$path" ] && owner=$(owners "$real") && [ -n "$owner" ]; then
        pkgs=${owner%%$'\t'*}
        grep -qxF "${pkgs%%,*}" "$closure" && continue
        echo "check-deps: missing package $pkgs in scripts/debian-packages.txt (configure loaded $path)" >&2
    else
        echo "check-deps: configure loaded $path, which no Debian package installs" >&2
    fi
    status=1
done <<< "$unknown"
exit $status
