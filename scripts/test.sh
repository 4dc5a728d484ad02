#!/usr/bin/env bash
# Builds everything and runs every test; exits non-zero on any failure. JOBS sets the number
# of parallel compile and test jobs, here and in the Windows builds (default: the processors).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs=${JOBS:-$(nproc)}
build=${BUILD_DIR:-build/release}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$jobs"

source scripts/xvfb.sh

ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600

# The shipped DLLs: cross-built for 64-bit and 32-bit Windows, tested under Wine.
scripts/windows-test.sh
