#!/usr/bin/env bash
# Installs the Debian packages the build needs, or says exactly what to run when not root.
#   --profiling   also valgrind, for scripts/instructions-per-frame.sh (no build needs it)
set -euo pipefail
PACKAGES=(g++ cmake ninja-build pkg-config libsqlite3-dev libgtest-dev libbullet-dev librecast-dev
  # the desktop window, and the virtual display with software OpenGL its tests run on
  libsdl2-dev libgl-dev libfreetype-dev libpng-dev libimgui-dev fonts-dejavu-core libtinygltf-dev
  # the window's sound: OpenAL Soft and the Ogg Vorbis decoder
  libopenal-dev libvorbis-dev
  xvfb xauth libgl1-mesa-dri
  # the installed game's checks: its desktop files' validators, and the Debian package (scripts/check-package.sh)
  desktop-file-utils appstream dpkg-dev fakeroot
  # the house style check (scripts/check-format.sh)
  clang-format)
[ "${1:-}" = --profiling ] && PACKAGES+=(valgrind)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
if [ "$(id -u)" -ne 0 ]; then
  echo "fireteam: missing packages: ${missing[*]}" >&2
  echo "install them with:  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
