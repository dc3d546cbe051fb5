#!/bin/sh
# Runs a command in a desktop session of its own, without any desktop running: an X server
# (Xvfb) on a display number it picks itself, a private session bus, GIO's in-memory settings
# store, and empty configuration and runtime folders. The server and the bus are the only
# processes started here, and both are killed when the command ends, whatever the outcome.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private_servers.sh"
private_runtime desktop
mkdir "$runtime/config"

# -noreset: Xvfb otherwise resets when its last client leaves, as a backend's own short
# connection does, and forgets what that client set (a desktop always has other clients).
start_server server.log Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 320x240x24 \
    3>"$runtime/display"
start_server bus.log dbus-daemon --session --nofork --nopidfile \
    --address="unix:path=$runtime/bus"
# Xvfb writes its display number once it accepts clients.
started() {
    [ -s "$runtime/display" ] && [ -S "$runtime/bus" ]
}
wait_for "The X server or the session bus" started

DISPLAY=":$(head -n 1 "$runtime/display")"
DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
GSETTINGS_BACKEND=memory
XDG_CONFIG_HOME="$runtime/config"
XDG_RUNTIME_DIR="$runtime"
export DISPLAY DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND XDG_CONFIG_HOME XDG_RUNTIME_DIR
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

run_command "$@"
