#!/usr/bin/env bash
# Runs the tests of the Windows builds that scripts/windows-build.sh made, both arches, in a
# fresh Wine prefix under the build folder. First each build's ctest without a display (the
# DLL read back, the unit and end-to-end tests under Wine): the plug-in must load, process and
# answer where Wine, or a render server, has no screen. Then the editor tests under a private
# Xvfb, which leave a picture of the open editor in the build folder.
# Usage: tests/windows/run.sh [BUILD_ROOT]      (default build/windows)
set -euo pipefail
cd "$(dirname "$0")/../.."

root=$(realpath "${1:-build/windows}")
jobs=$(nproc)
arches=(x86_64 i686)

source tests/windows/wine-env.sh

start=$SECONDS
prefix=$root/wine-prefix
rm -rf "$prefix" "$prefix.lock"
unset DISPLAY
wine_prepare_prefix "$prefix"
xvfb_pid=
cleanup() {
    wine_stop
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT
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

for arch in "${arches[@]}"; do
    run_ctest "$arch" "without a display" -LE windows-display
done

# The wineserver keeps the display it started with; let it go before starting one with X.
wine_settle
displayFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayFile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $displayFile ]] && break
    sleep 0.1
done
export DISPLAY=:$(cat "$displayFile")
rm -f "$displayFile"

for arch in "${arches[@]}"; do
    run_ctest "$arch" "editor under Xvfb" -L windows-display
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
