#!/usr/bin/env bash
# Installs the Debian packages that building and testing Kolbrin needs, when any is missing.
# Usage: scripts/deps.sh [extra-package ...]
set -euo pipefail

packages=(
    build-essential cmake pkg-config git
    juce-modules-source libeigen3-dev
    libfreetype-dev libfontconfig1-dev libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev
    libpng-dev libjpeg-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev fst-dev
    xvfb xauth x11-utils imagemagick
    fonts-dejavu-core
    ardour  # the DAW of the end-to-end test in tests/ardour
    gdb     # backtraces from the cores of a crashed test program
)
# The font is fetched with npm; a machine with its own Node.js keeps it.
if ! command -v npm >/dev/null 2>&1; then
    packages+=(nodejs npm)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
