#!/usr/bin/env bash
# Cross-builds expat, FreeType and GoogleTest for a Windows build from Debian's source
# packages and /usr/src/googletest. Usage: build-windows-thirdparty.sh <i686|x86_64> <prefix>
# The prefix is a cache: a library already installed there is not built again.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"

arch=$1
prefix=$(realpath -m "$2")
case $arch in
    i686) toolchain=toolchain-mingw32.cmake ;;
    x86_64) toolchain=toolchain-mingw64.cmake ;;
    *) echo "unknown architecture: $arch" >&2; exit 2 ;;
esac
toolchain=$(realpath "$(dirname "$0")/../cmake/$toolchain")
work="$prefix/src"
mkdir -p "$work"

ensure_deb_src() {
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
        echo "Adding a deb-src entry for the bookworm source packages"
        as_root tee /etc/apt/sources.list.d/bookworm-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
        apt_get update -qq
    fi
}

# fetch_source <package>: unpacks the bookworm source package into $work/<package>.
fetch_source() {
    local pkg=$1
    local dl="$work/$pkg-download"
    [ -d "$work/$pkg" ] && return 0
    ensure_deb_src
    rm -rf "$dl" && mkdir -p "$dl"
    # apt warns when its sandbox user cannot write here; the download works all the same.
    (cd "$dl" && apt-get source --download-only -qq "$pkg/bookworm" 2>&1 | { grep -v unsandboxed || true; })
    dpkg-source -x --no-check "$dl"/*.dsc "$work/$pkg" >/dev/null
    rm -rf "$dl"
}

# cmake_install <source dir> <build name> <cmake args>...
cmake_install() {
    local src=$1 name=$2
    shift 2
    cmake -S "$src" -B "$work/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >/dev/null
    cmake --build "$work/build-$name" >/dev/null
    cmake --install "$work/build-$name" >/dev/null
}

if [ ! -f "$prefix/lib/libexpat.a" ]; then
    echo "Cross-building expat ($arch)"
    fetch_source expat
    # The bookworm sources leave these two switches undefined in the CMake template.
    sed -i -E 's/^#cmakedefine (XML_DTD|XML_NS)$/#cmakedefine \1 1/' "$work/expat/expat/expat_config.h.cmake"
    cmake_install "$work/expat/expat" expat \
        -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
        -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
fi

if [ ! -f "$prefix/lib/libfreetype.a" ]; then
    echo "Cross-building FreeType ($arch)"
    fetch_source freetype
    cmake_install "$work/freetype" freetype \
        -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY=/usr/$arch-w64-mingw32/lib/libz.a \
        -DZLIB_INCLUDE_DIR=/usr/$arch-w64-mingw32/include \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
fi

if [ ! -f "$prefix/lib/libgtest.a" ]; then
    echo "Cross-building GoogleTest ($arch)"
    cmake_install /usr/src/googletest googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF
fi
