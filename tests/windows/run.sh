#!/usr/bin/env bash
# Runs the tests of the Windows builds that scripts/windows-build.sh made, both arches, in a
# fresh Wine prefix under the build folder and under a private Xvfb: each build's ctest (the
# DLL read back, the unit, end-to-end and editor tests under Wine). The editor test leaves a
# picture of the open editor in the build folder. Wine without a display cannot create any
# window, not even the hidden one through which JUCE delivers its deferred messages, so a
# headless run would test Wine rather than the plug-in.
# Usage: tests/windows/run.sh [BUILD_ROOT]      (default build/windows; JOBS: parallel tests)
set -euo pipefail
cd "$(dirname "$0")/../.."

root=$(realpath "${1:-build/windows}")
jobs=${JOBS:-$(nproc)}
arches=(x86_64 i686)

source tests/windows/wine-env.sh

start=$SECONDS
prefix=$root/wine-prefix
rm -rf "$prefix" "$prefix.lock"
unset DISPLAY
wine_prepare_prefix "$prefix"
# Wine's processes go before the display they use.
trap wine_stop EXIT
echo "Wine prefix ready in $((SECONDS - start)) s"

failed=()
run_ctest() {
    local arch=$1 phase=$2
    shift 2
    echo "== Windows $arch: $phase"
    if ! ctest --test-dir "$root/$arch" --output-on-failure --parallel "$jobs" --timeout 600 "$@"; then
        failed+=("$arch $phase")
    fi
}

source scripts/xvfb.sh

for arch in "${arches[@]}"; do
    run_ctest "$arch" "under Wine"
    picture=$root/$arch/tests/windows/editor-$arch.bmp
    if [[ -f $picture ]] && command -v convert >/dev/null; then
        convert "$picture" "${picture%.bmp}.png" && echo "Editor picture: ${picture%.bmp}.png"
    fi
done
wine_settle

echo "Windows tests took $((SECONDS - start)) s"
if ((${#failed[@]})); then
    echo "Windows tests failed: ${failed[*]}" >&2
    exit 1
fi
