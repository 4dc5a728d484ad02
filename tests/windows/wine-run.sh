#!/usr/bin/env bash
# The cross builds' test launcher (CMAKE_CROSSCOMPILING_EMULATOR): runs a Windows program of
# the given arch under Wine, so that ctest in a Windows build folder runs its tests there.
# Usage: wine-run.sh ARCH DEFAULT_PREFIX PROGRAM [ARGS...]
# WINEPREFIX, when set, wins over DEFAULT_PREFIX.
set -euo pipefail

arch=$1
defaultPrefix=$2
shift 2

source "$(dirname "$0")/wine-env.sh"
wine_prepare_prefix "${WINEPREFIX:-$defaultPrefix}"
exec timeout -k 10 "${WINE_RUN_TIMEOUT:-900}" "$(wine_loader "$arch")" "$@"
