#!/usr/bin/env bash
# Cross-builds Kolbrin.dll and the tests for 64-bit and 32-bit Windows and runs them under
# Wine. scripts/test.sh calls it; it exits non-zero when a build or a test fails.
set -euo pipefail
cd "$(dirname "$0")/.."

root=${WINDOWS_BUILD_DIR:-build/windows}
WINDOWS_BUILD_DIR=$root scripts/windows-build.sh
tests/windows/run.sh "$root"
