#!/usr/bin/env bash
# Configures and builds one build type into build/<type>: release, test, or tsan
# (the test programs of the threaded code, under ThreadSanitizer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
type=${1:-release}
targets=()
case "$type" in
    release) cmake_type=Release ;;
    test) cmake_type=Test ;;
    tsan) cmake_type=Tsan; targets=(--target thread_tests) ;;
    *) echo "usage: build.sh release|test|tsan" >&2; exit 2 ;;
esac
dir="$root/build/$type"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$cmake_type" >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
