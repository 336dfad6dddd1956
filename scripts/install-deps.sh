#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building, playing and testing need,
# but only when one of them is missing. This list is the single place for them.
#   --fuzz    also the compiler and runtime the fuzz targets need (scripts/fuzz.sh, CI)
#   --tools   also the packages that the content scripts in tools/ use, and those of --fuzz
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build ccache pkg-config git clang-format mold
    # platform layer
    libsdl2-dev libepoxy-dev libopenal-dev libvorbis-dev libstb-dev libcurl4-openssl-dev
    # the game's own server (scripts/server.sh: its HTTP front and its store) and the update
    # check's signatures
    libmicrohttpd-dev libsqlite3-dev libssl-dev
    # headless GL (SDL's offscreen driver through EGL and Mesa)
    libegl-mesa0 libgl1-mesa-dri
    # opening files and links
    xdg-utils
    # tests and benchmarks
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    # the check for functions nothing calls (scripts/unused-functions.py)
    python3 python3-clang-14
)
fuzz_packages=(clang libclang-rt-14-dev)
for flag in "$@"; do
    case "$flag" in
    --fuzz) packages+=("${fuzz_packages[@]}") ;;
    --tools) packages+=("${fuzz_packages[@]}" python3 python3-pil python3-numpy imagemagick sox libsox-fmt-all fonts-dejavu-core) ;;
    *)
        echo "install-deps.sh: unknown option $flag" >&2
        exit 2
        ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
