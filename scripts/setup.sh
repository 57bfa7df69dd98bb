#!/usr/bin/env bash
# Installs the Debian packages Steelwing builds with. Safe to run again: it installs only what
# is missing. Run as root or with sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the front end: window, input and sound, GL, maths, debug overlay, text, PNG (the gallery's
  # small pictures through zlib)
  libsdl2-dev libepoxy-dev libglm-dev libimgui-dev libstb-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # the tests: a virtual display, fuzzing, the gallery's runner and the scene tools
  xvfb xauth clang libclang-rt-14-dev python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
