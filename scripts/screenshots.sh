#!/usr/bin/env bash
# Regenerates the editor screenshots in docs/screenshots/: the built plug-in loaded by our
# command-line host, its editor opened in an X window of the host's (a private Xvfb when no
# DISPLAY is set), once as it opens and once with the About panel brought to the front.
# Usage: scripts/screenshots.sh   (BUILD_DIR selects the build folder, default build/release;
# JOBS the number of parallel compile jobs)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --parallel "${JOBS:-$(nproc)}" --target Kolbrin_VST kolbrin_host

plugin=$(find "$build" -name Kolbrin.so -path '*VST*' | head -n 1)
host="$build/tools/host/kolbrin-host"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source scripts/xvfb.sh

# The user's own editor settings (a window size of 150 %, say) must not change the pictures.
export HOME="$work" XDG_CONFIG_HOME="$work/.config"

mkdir -p docs/screenshots
"$host" editor "$plugin" --screenshot docs/screenshots/editor.png --about-screenshot docs/screenshots/about.png
