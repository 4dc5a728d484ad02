#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds the plug-in in Release, installs it where Linux VST2
# hosts look (~/.vst) and runs the demo: the plug-in loaded through its VST2 entry point by
# our command-line host, which prints what a host sees and renders the factory presets.
# JOBS sets the number of parallel compile jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${JOBS:-$(nproc)}"

plugin=$(find "$build" -name Kolbrin.so -path '*VST*' | head -n 1)
mkdir -p "$HOME/.vst"
cp "$plugin" "$HOME/.vst/Kolbrin.so"
echo "Installed $HOME/.vst/Kolbrin.so"

host="$build/tools/host/kolbrin-host"
if [[ -x "$host" ]]; then
    "$host" demo "$HOME/.vst/Kolbrin.so" "${DEMO_OUT:-out/demo}"
fi
