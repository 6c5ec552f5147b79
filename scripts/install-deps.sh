#!/bin/sh
# Installs the Debian packages that building, running and testing Halvix need.
# Quick and silent when everything is present; uses sudo when not run as root.
set -eu

PACKAGES="build-essential cmake pkg-config clang libclang-rt-14-dev lld
libgtest-dev libgmock-dev libbenchmark-dev
libsqlite3-dev libpcre2-dev nlohmann-json3-dev liblz4-dev
qt6-base-dev libgl-dev libx11-dev libxtst-dev fonts-liberation
libwayland-dev libwayland-bin qt6-wayland
xvfb xauth trayer xdotool x11-utils xclip chromium python3-dbus python3-gi
sway wl-clipboard dbus grim libglib2.0-bin
dpkg-dev file lintian man-db twm appstream desktop-file-utils
qt6-l10n-tools at-spi2-core gir1.2-atspi-2.0
clang-format clang-tidy ninja-build python3-yaml"

missing=""
for p in $PACKAGES; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    case "$status" in
        *" installed") ;;
        *) missing="$missing $p" ;;
    esac
done
[ -z "$missing" ] && exit 0

echo "Installing missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
