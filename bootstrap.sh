#!/usr/bin/env bash
# Installs every Debian package the project needs; does nothing when all are there.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache make
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n libxkbcommon-dev
  libcurl4-openssl-dev libcpp-httplib-dev zlib1g-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth xdotool poppler-utils python3 imagemagick  # the window tests drive the program and look at the screen
  dpkg-dev desktop-file-utils appstream man-db  # make package; the install test checks desktop file, metainfo, man pages
  clang-14 libclang-rt-14-dev
  hyperfine pigz sqlite3 time  # tools/compare-tools.sh times cinaro-cli against them
  strace  # tools/stress-records.sh checks that writes are synced before success is reported
  nlohmann-json3-dev libpugixml-dev libzip-dev libqrencode-dev  # online sources, collection import, web catalogue
  chromium chromium-driver python3-selenium  # the web catalogue's browser tests
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
