#!/usr/bin/env bash
# Cross-builds the plug-in, our command-line VST2 host and the tests for 64-bit and 32-bit
# Windows with MinGW-w64, from the same CMake project as the Linux build, both arches side by
# side:
#   build/windows/x86_64/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll
#   build/windows/i686/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll
# Usage: scripts/windows-build.sh [--dlls-only]     (WINDOWS_BUILD_DIR overrides build/windows)
#   --dlls-only   only the two plug-in DLLs, without the host and the tests
set -euo pipefail
cd "$(dirname "$0")/.."

tests=ON
targets=()
if [[ ${1:-} == --dlls-only ]]; then
    tests=OFF
    targets=(--target Kolbrin_VST)
elif (($#)); then
    echo "usage: $0 [--dlls-only]" >&2
    exit 2
fi

scripts/windows-setup.sh

root=${WINDOWS_BUILD_DIR:-build/windows}
jobs=$(nproc)
arches=(x86_64 i686)
mkdir -p "$root"

build_arch() {
    local arch=$1 dir=$root/$1
    cmake -S . -B "$dir" -G Ninja \
        --toolchain "$PWD/platform/windows/toolchain-$arch-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DKOLBRIN_BUILD_TESTS=$tests -DKOLBRIN_BUILD_BENCH=OFF
    cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}

start=$SECONDS
pids=()
for arch in "${arches[@]}"; do
    build_arch "$arch" >"$root/$arch-build.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!arches[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "Windows ${arches[$i]} build failed; the end of $root/${arches[$i]}-build.log:" >&2
        tail -n 40 "$root/${arches[$i]}-build.log" >&2
        failed=1
    fi
done
((failed == 0)) || exit 1

for arch in "${arches[@]}"; do
    echo "Built $root/$arch/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll"
done
echo "Windows builds took $((SECONDS - start)) s"
