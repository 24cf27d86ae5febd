#!/usr/bin/env bash
# Installs what the build needs on Debian 12, only when something is missing.
#   --tests: also what only the tests and the benchmarks built with them use
#            (TGA files made by another program; the X server's test
#            extension, through which the click benchmark clicks).
#   --fuzz:  also clang and its sanitizer and fuzzer runtimes, for the sanitizer
#            build of the tests and for the fuzz targets.
#   --bench: also a virtual X server, to run the click benchmark without a
#            desktop.
# ImageMagick's library (libmagickwand) is the editor's PICT reader.
set -euo pipefail
packages=(cmake make g++ pkg-config qt6-base-dev libgtest-dev libmagickwand-6.q16-dev fonts-dejavu-core)
for option in "$@"; do
  case "$option" in
    --tests) packages+=(imagemagick libxcb-xtest0-dev) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --bench) packages+=(xvfb) ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}. Run this as root (or with sudo)." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
