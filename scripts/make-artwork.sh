#!/usr/bin/env bash
# Rebuilds the drawing program in tools/artwork and redraws every editor picture into resources/.
#
#   scripts/make-artwork.sh [--preview]
#
# With --preview it also writes composites of the editor (knobs at several positions over the
# panel) and of the About panel to build/artwork-preview/, for checking the result by eye.
# Needs the fonts of Debian's fonts-dejavu-core (see scripts/setup.sh). JOBS sets the number of
# parallel compile jobs (default: the number of processors).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/artwork-tool"

jobs=${JOBS:-$(nproc)}

# The drawing program is part of the project's build, left out unless asked for; it shares
# the JUCE library of the other tools, not the plug-in's.
mkdir -p "$build"
log="$build/build.log"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKOLBRIN_BUILD_ARTWORK=ON \
           -DKOLBRIN_BUILD_TESTS=OFF -DKOLBRIN_BUILD_BENCH=OFF &&
       cmake --build "$build" --parallel "$jobs" --target KolbrinArtwork; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$0: building the drawing program failed" >&2
    exit 1
fi
tool="$build/tools/artwork/KolbrinArtwork_artefacts/Release/KolbrinArtwork"

args=(--resources "$root/resources")
if [[ "${1:-}" == "--preview" ]]; then
    args+=(--preview "$root/build/artwork-preview")
    # The version-label font that configuring fetched and checked for the plug-in.
    args+=(--version-font "$build/resources/fonts/source_sans_pro.otf")
fi

"$tool" "${args[@]}"
