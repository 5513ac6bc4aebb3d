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
    # The settings name the demo's own directories, which must be absolute:
    # unpackers run in directories of their own.
    sed -i "s|@DEMO@|$demo|g" "$demo/Vesk2.Cfg"
    mkdir -p "$demo/temp" "$demo/netmail" "$demo/inbound" "$demo/outbound"
    chmod 600 "$demo/Vesk2.Cfg" "$demo/ALIAS.DAT"
fi
cd "$demo"
exec "$root/build/release/bin/VESK2"
