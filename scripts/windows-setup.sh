#!/usr/bin/env bash
# Installs what the Windows cross build and its Wine tests need on a Debian 12 machine:
# the MinGW-w64 toolchains (posix threads), zlib for MinGW, Wine for both arches, GoogleTest's
# sources, a virtual X server for Wine, ImageMagick for the editor picture, and pefile for
# reading the DLLs back.
# libpng and libjpeg are built later from Debian's source packages, so a deb-src
# entry is added as well.
set -euo pipefail

export DEBIAN_FRONTEND=noninteractive

packages=(
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
    wine wine64 wine32:i386
    juce-modules-source libeigen3-dev cmake ninja-build dpkg-dev
    googletest xvfb imagemagick python3-pefile
)

srcList=/etc/apt/sources.list.d/kolbrin-deb-src.sources
needUpdate=0
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
fi

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386
    needUpdate=1
fi

if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    "${sudo_cmd[@]}" tee "$srcList" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    needUpdate=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} > 0)) || ((needUpdate)); then
    "${sudo_cmd[@]}" apt-get update -q
fi
if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
