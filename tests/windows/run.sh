#!/usr/bin/env bash
# Runs the tests of the Windows builds that scripts/windows-build.sh made, both arches, in a
# fresh Wine prefix under the build folder: each build's ctest (the DLL read back, the unit
# and end-to-end tests under Wine) without a display.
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
wine_prepare_prefix "$prefix"
trap wine_stop EXIT
echo "Wine prefix ready in $((SECONDS - start)) s"

failed=()
for arch in "${arches[@]}"; do
    echo "== Windows $arch"
    # Without a display: the plug-in must also load, process and answer where Wine (or a
    # render server) has no screen.
    if ! env -u DISPLAY ctest --test-dir "$root/$arch" --output-on-failure --parallel "$jobs" --timeout 600; then
        failed+=("$arch")
    fi
done
wine_settle

echo "Windows tests took $((SECONDS - start)) s"
if ((${#failed[@]})); then
    echo "Windows tests failed for: ${failed[*]}" >&2
    exit 1
fi
