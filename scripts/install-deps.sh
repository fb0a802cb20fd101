#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing qxClient need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache lld pkg-config clang libclang-rt-14-dev clang-format git
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6printsupport6 libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    postgresql libpq-dev sqlite3 libsqlite3-dev
    cups cups-client libcups2-dev printer-driver-cups-pdf poppler-utils
    libavahi-client-dev avahi-daemon avahi-utils dbus iproute2
    xvfb xauth xdotool at-spi2-core python3-pyatspi
    dpkg-dev file lintian desktop-file-utils appstream bash-completion
    libreoffice-calc-nogui
    python3 procps
)
if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
