#!/bin/sh
# Installs the Debian packages the build and the tests need, when any is missing.
set -eu
packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libcli11-dev nlohmann-json3-dev clang-format clang libclang-rt-14-dev
          libudev-dev libsystemd-dev umockdev libumockdev-dev
          qt6-base-dev fonts-roboto fonts-noto-cjk
          libpulse-dev pulseaudio pulseaudio-utils sox
          libglib2.0-dev gsettings-desktop-schemas libx11-dev libxi-dev dbus
          xvfb xauth xdotool x11-utils x11-xserver-utils x11-xkb-utils
          scdoc desktop-file-utils appstream man-db dpkg-dev file lintian zsh fish"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
