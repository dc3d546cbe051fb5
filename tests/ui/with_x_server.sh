#!/bin/sh
# Runs a command on an X server of its own: Xvfb on a display it picks itself, with key repeat
# off, so tests can send real key events with xdotool. The server keeps its state when its last
# client leaves (-noreset): a keyboard layout set with setxkbmap must outlive setxkbmap. The
# server is the only process started here, and it is killed when the command ends.
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/novu-x.XXXXXX")
chmod 700 "$runtime"
here=$(cd "$(dirname "$0")" && pwd)
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/xcb.lsan.supp"
export LSAN_OPTIONS
# The tests start setxkbmap and xdotool from a process with threads; the child only execs.
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}die_after_fork=0"
export TSAN_OPTIONS
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$runtime/display" \
    >"$runtime/server.log" 2>&1 &
server=$!
tries=0
until [ -s "$runtime/display" ] && DISPLAY=":$(cat "$runtime/display")" xdpyinfo >/dev/null 2>&1; do
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$runtime/server.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "The X server did not answer." >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=":$(cat "$runtime/display")"
XDG_RUNTIME_DIR="$runtime"
QT_QPA_PLATFORM=xcb
export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM
xset r off

status=0
"$@" || status=$?
exit "$status"
