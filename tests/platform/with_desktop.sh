#!/bin/sh
# Runs a command in a desktop session of its own, without any desktop running: an X server
# (Xvfb) on a display number it picks itself, a private session bus, GIO's in-memory settings
# store, and empty configuration and runtime folders. The server and the bus are the only
# processes started here, and both are killed when the command ends, whatever the outcome.
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/novu-desktop.XXXXXX")
chmod 700 "$runtime"
mkdir "$runtime/config"

server=""
bus=""
cleanup() {
    for pid in $server $bus; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap cleanup EXIT INT TERM

# -noreset: Xvfb otherwise resets when its last client leaves, as a backend's own short
# connection does, and forgets what that client set (a desktop always has other clients).
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 320x240x24 3>"$runtime/display" \
    >"$runtime/server.log" 2>&1 &
server=$!
dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" \
    >"$runtime/bus.log" 2>&1 &
bus=$!

# Xvfb writes its display number once it accepts clients.
tries=0
until [ -s "$runtime/display" ] && [ -S "$runtime/bus" ]; do
    for pid in $server $bus; do
        if ! kill -0 "$pid" 2>/dev/null; then
            cat "$runtime/server.log" "$runtime/bus.log" >&2
            exit 1
        fi
    done
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "The X server or the session bus did not start." >&2
        exit 1
    fi
    sleep 0.05
done

DISPLAY=":$(head -n 1 "$runtime/display")"
DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
GSETTINGS_BACKEND=memory
XDG_CONFIG_HOME="$runtime/config"
XDG_RUNTIME_DIR="$runtime"
export DISPLAY DBUS_SESSION_BUS_ADDRESS GSETTINGS_BACKEND XDG_CONFIG_HOME XDG_RUNTIME_DIR
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

status=0
"$@" || status=$?
exit "$status"
