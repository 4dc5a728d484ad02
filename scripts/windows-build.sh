#!/usr/bin/env bash
# Cross-builds the plug-in, our command-line VST2 host and the tests for 64-bit and 32-bit
# Windows with MinGW-w64, from the same CMake project as the Linux build, both arches side by
# side:
#   build/windows/x86_64/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll
#   build/windows/i686/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll
# Usage: scripts/windows-build.sh [--dlls-only]
#   --dlls-only   only the two plug-in DLLs, without the host and the tests
# WINDOWS_BUILD_DIR overrides build/windows; JOBS is the number of compile jobs of both arches
# together (default: the number of processors).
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
arches=(x86_64 i686)
mkdir -p "$root"

# The arches build side by side and share the jobs, which overlaps their serial steps
# (configuring, the large JUCE files, linking). With fewer than four jobs one arch would be
# left with a single job, so they build one after the other with all of them.
total_jobs=${JOBS:-$(nproc)}
if ! [[ $total_jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: JOBS must be a positive number, not '$total_jobs'" >&2
    exit 2
fi
side_by_side=$((total_jobs >= 4))
if ((side_by_side)); then
    declare -A arch_jobs=([x86_64]=$(((total_jobs + 1) / 2)) [i686]=$((total_jobs / 2)))
else
    declare -A arch_jobs=([x86_64]=$total_jobs [i686]=$total_jobs)
fi

build_arch() {
    local arch=$1 dir=$root/$1
    # JOBS also bounds the image libraries and GoogleTest that configuring builds.
    JOBS=${arch_jobs[$arch]} cmake -S . -B "$dir" -G Ninja \
        --toolchain "$PWD/platform/windows/toolchain-$arch-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DKOLBRIN_BUILD_TESTS=$tests -DKOLBRIN_BUILD_BENCH=OFF &&
        cmake --build "$dir" --parallel "${arch_jobs[$arch]}" "${targets[@]}"
}

failed=0
build_failed() {
    echo "Windows $1 build failed; the end of $root/$1-build.log:" >&2
    tail -n 40 "$root/$1-build.log" >&2
    failed=1
}

start=$SECONDS
if ((!side_by_side)); then
    for arch in "${arches[@]}"; do
        build_arch "$arch" >"$root/$arch-build.log" 2>&1 || build_failed "$arch"
    done
else
    pids=()
    for arch in "${arches[@]}"; do
        build_arch "$arch" >"$root/$arch-build.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!arches[@]}"; do
        wait "${pids[$i]}" || build_failed "${arches[$i]}"
    done
fi
((failed == 0)) || exit 1

for arch in "${arches[@]}"; do
    echo "Built $root/$arch/core/Kolbrin_artefacts/Release/VST/Kolbrin.dll"
done
echo "Windows builds took $((SECONDS - start)) s"
