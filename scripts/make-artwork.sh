#!/usr/bin/env bash
# Rebuilds the drawing program in tools/artwork and redraws every editor picture into resources/.
#
#   scripts/make-artwork.sh [--preview]
#
# With --preview it also writes composites of the editor (knobs at several positions over the
# panel) and of the About panel to build/artwork-preview/, for checking the result by eye.
# Needs the fonts of Debian's fonts-dejavu-core (see scripts/setup.sh).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/artwork-tool"

mkdir -p "$build"
log="$build/build.log"
if ! { cmake -S "$root/tools/artwork" -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" --parallel; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "$0: building the drawing program failed" >&2
    exit 1
fi
tool="$build/KolbrinArtwork_artefacts/Release/KolbrinArtwork"

args=(--resources "$root/resources")
if [[ "${1:-}" == "--preview" ]]; then
    args+=(--preview "$root/build/artwork-preview")
    font="$root/build/artwork-preview/source_sans_pro.otf"
    if [[ ! -f "$font" ]]; then
        bash "$root/scripts/fetch-source-sans.sh" "$font"
    fi
    args+=(--version-font "$font")
fi

"$tool" "${args[@]}"
