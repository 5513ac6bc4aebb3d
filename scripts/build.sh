#!/usr/bin/env bash
# Configures and builds one build type into build/<type>: release or test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-release}
case "$type" in
    release) cmake_type=Release ;;
    test) cmake_type=Test ;;
    *) echo "usage: build.sh release|test" >&2; exit 2 ;;
esac
dir="$root/build/$type"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$cmake_type" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)"
