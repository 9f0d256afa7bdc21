#!/usr/bin/env bash
# Usage: setup.sh PREFIX
# Installs the missing Debian packages, then cross-builds FreeType, GLEW and libswscale from Debian's source
# packages into PREFIX. Each library is stamped when it is complete, so an interrupted run is simply run again.
set -euo pipefail

prefix=$1
work=$prefix/work
toolchain=$(dirname "$(realpath "$0")")/mingw-w64.cmake
cross=x86_64-w64-mingw32-

packages=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm cmake ninja-build make dpkg-dev googletest
    wine wine64 xvfb xauth libgl1 libgl1-mesa-dri libglx-mesa0 fonts-wqy-microhei
    g++ libswscale-dev clang-format clang-tidy git
)

install_packages() {
    local package missing=() sudo=()
    for package in "${packages[@]}"; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    local root=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive)
    "${root[@]}" dpkg --configure -a
    "${root[@]}" apt-get update -qq
    "${root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# apt with source entries derived from the machine's own, kept in the work folder: the system's set-up stays as it is.
private_apt() {
    apt-get -qq -o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$work/apt/sources" \
        -o Dir::State::lists="$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

index_sources() {
    [[ -d $work/apt ]] && return
    mkdir -p "$work"/apt/{sources,lists/partial,cache}
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ ! -f $file ]] || sed -n 's/^deb[[:space:]]/deb-src /p' "$file" >>"$work/apt/sources/derived.list"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ ! -f $file ]] || sed 's/^Types:.*/Types: deb-src/' "$file" >"$work/apt/sources/${file##*/}"
    done
    # A third-party entry may have no sources at all; a missing Debian index shows at the download.
    private_apt update || true
}

build_freetype() {
    cmake -S . -B out -G Ninja --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_{BZIP2,PNG,HARFBUZZ,BROTLI}=ON
    cmake --build out --target install
}

build_glew() {
    ${cross}gcc-posix -O2 -DGLEW_STATIC -DGLEW_NO_GLU -Iinclude -c src/glew.c
    ${cross}ar rcs "$prefix/lib/libglew.a" glew.o
    cp -r include/GL "$prefix/include"
}

build_ffmpeg() {
    ./configure --prefix="$prefix" --target-os=mingw32 --arch=x86_64 --cross-prefix=$cross --cc=${cross}gcc-posix \
        --disable-{everything,autodetect,programs,doc,debug,network} \
        --disable-{avcodec,avdevice,avfilter,avformat,postproc,swresample}
    make -j"$(nproc)" install
}

provide() {
    local name=$1 log=$prefix/$1.log
    [[ -f $prefix/$name.done ]] && return
    echo "Building $name for Windows (log: $log)"
    index_sources
    mkdir "$work/$name"
    (
        cd "$work/$name"
        private_apt source --download-only "$name"
        dpkg-source -x ./*.dsc source
        cd source
        "build_$name"
    ) >"$log" 2>&1
    touch "$prefix/$name.done"
}

mkdir -p "$prefix"/{include,lib}
exec 9>"$prefix/lock"
flock 9 # checkouts share the prefix

install_packages
rm -rf "$work"
provide freetype
provide glew
provide ffmpeg
rm -rf "$work"
