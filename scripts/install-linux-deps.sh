#!/usr/bin/env bash
# Installs the Debian packages the Linux build and its tests need. Quiet and quick when done already.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"

apt_install_missing \
    cmake g++ ninja-build pkg-config \
    libgtest-dev libgmock-dev libbenchmark-dev \
    libgtk-3-dev libhidapi-dev libusb-1.0-0-dev libplist-dev \
    libgl1-mesa-dev libglu1-mesa-dev libegl-dev \
    libfontconfig-dev libfreetype-dev libexpat1-dev libpng-dev zlib1g-dev \
    fonts-dejavu-core fonts-wqy-microhei xvfb xauth xdotool imagemagick \
    clang libclang-rt-14-dev python3
