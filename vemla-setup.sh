#!/usr/bin/env bash
# Vemla's one set-up script, for a Debian 12 machine.
#   bash vemla-setup.sh run    install what is missing, build, start the program
#   bash vemla-setup.sh test   install what is missing, build, run every test
# Installing needs root (or sudo); everything else runs as any user.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-run}"
shift || true

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libvulkan-dev
  libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev
  fontconfig fonts-dejavu-core desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=""; elif command -v sudo >/dev/null; then sudo="sudo"; else
    echo "These packages are missing and installing them needs root: ${missing[*]}" >&2; exit 1
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

werror=OFF
[ "$mode" = test ] && werror=ON
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMLA_WERROR=$werror >/dev/null
cmake --build build -j "$(nproc)"

case "$mode" in
  run)
    exec build/vemla "$@" ;;
  test)
    cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@" ;;
  *)
    echo "usage: bash vemla-setup.sh run|test" >&2; exit 2 ;;
esac
