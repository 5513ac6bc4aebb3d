#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in a demo program
# directory, which is made from the sample data on its first run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" release
demo="$root/demo-run"
if [ ! -d "$demo" ]; then
    mkdir -p "$demo"
    cp -r "$root/demo/." "$demo/"
fi
cd "$demo"
exec "$root/build/release/bin/VESK2"
