#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test. Safe to run again; when another
# apt or dpkg run holds the package lock, it waits for it (up to 10 minutes) instead of failing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  ccache mold clang-format
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core fonts-droid-fallback
  nlohmann-json3-dev
  libcurl4-openssl-dev libminizip-dev zlib1g-dev libssl-dev
  libtomcrypt-dev libtommath-dev
  libopenal-dev libmpg123-dev
  libenet-dev libunwind-dev
  libsqlite3-dev
  libsdl2-dev libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxext-dev libxtst-dev xvfb xauth xdotool x11-apps
  weston xwayland
  clang libclang-rt-14-dev libclang-14-dev llvm-14-dev
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  lock_wait=(-o DPkg::Lock::Timeout=600)
  "${sudo_cmd[@]}" apt-get "${lock_wait[@]}" update
  "${sudo_cmd[@]}" apt-get "${lock_wait[@]}" install -y --no-install-recommends "${missing[@]}"
fi
