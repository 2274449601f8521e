#!/usr/bin/env bash
# Installs the cross compilers, wine and the tools the Windows builds and their tests need.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    as_root dpkg --add-architecture i386
    apt_get update -qq
fi

apt_install_missing \
    cmake ninja-build dpkg-dev googletest \
    g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev \
    wine wine32:i386 wine64 libgl1:i386 libgl1-mesa-dri:i386 fonts-wine fonts-liberation fonts-dejavu-core fonts-wqy-microhei \
    xvfb xauth
