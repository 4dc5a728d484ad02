#!/usr/bin/env bash
# Builds the in-process unit tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them. The end-to-end tests load the plug-in into our own host and run in the normal
# build; here only the in-process tests run. JOBS sets the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs=${JOBS:-$(nproc)}
build=${BUILD_DIR:-build/sanitize}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKOLBRIN_SANITIZE=ON -DKOLBRIN_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$jobs"

source scripts/xvfb.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900 --label-exclude e2e
