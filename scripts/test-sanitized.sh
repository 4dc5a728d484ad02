#!/usr/bin/env bash
# Builds the in-process unit tests with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them. The end-to-end tests load the plug-in into our own host and run in the normal
# build; here only the in-process tests run. JOBS sets the number of parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs=${JOBS:-$(nproc)}
build=${BUILD_DIR:-build/sanitize}
# A Debug build keeps JUCE's assertions on; -O1 keeps the sanitizers' reports exact while
# the bit-for-bit comparisons of the audio path, Eigen's templates above all, run in minutes
# instead of most of an hour.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKOLBRIN_SANITIZE=ON -DKOLBRIN_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" "-DCMAKE_C_FLAGS_DEBUG=-g -O1"
cmake --build "$build" --parallel "$jobs"

source scripts/xvfb.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900 --label-exclude e2e
