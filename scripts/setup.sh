#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when something is missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
      nlohmann-json3-dev libssl-dev openssl libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core
      libtweeny-dev  # tweeny: the tween benchmark's peer only
      libcairo2-dev  # cairo: the drawing benchmark's peer only
      xvfb xauth  # a virtual display for the window test where there is none
      clang-format  # the test command checks the sources' format
      clang libclang-rt-14-dev)  # the fuzz targets, built with clang and its libFuzzer
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
