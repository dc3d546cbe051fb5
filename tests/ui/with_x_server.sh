#!/bin/sh
# Runs a command on an X server of its own: Xvfb on a display it picks itself, with key repeat
# off, so tests can send real key events with xdotool. The server keeps its state when its last
# client leaves (-noreset): a keyboard layout set with setxkbmap must outlive setxkbmap. The
# server is the only process started here, and it is killed when the command ends.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private_servers.sh"
private_runtime x
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/xcb.lsan.supp"
export LSAN_OPTIONS
# The tests start setxkbmap and xdotool from a process with threads; the child only execs.
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}die_after_fork=0"
export TSAN_OPTIONS

start_server server.log Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$runtime/display"
# Xvfb writes its display number once it accepts clients.
x_server_answers() {
    [ -s "$runtime/display" ] && DISPLAY=":$(cat "$runtime/display")" xdpyinfo
}
wait_for "The X server" x_server_answers
DISPLAY=":$(cat "$runtime/display")"
XDG_RUNTIME_DIR="$runtime"
QT_QPA_PLATFORM=xcb
export DISPLAY XDG_RUNTIME_DIR QT_QPA_PLATFORM
xset r off

run_command "$@"
