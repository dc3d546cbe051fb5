#!/bin/sh
# Runs a command beside a sound server of its own: a PulseAudio daemon with one null sink
# ("ci_sink", the default output), in a private runtime folder, with a tone and a silence to
# play into it. The server is the only process started here, and it is killed when the
# command ends, whatever the outcome.
set -eu
runtime=$(mktemp -d "${TMPDIR:-/tmp}/novu-sound.XXXXXX")
chmod 700 "$runtime"
XDG_RUNTIME_DIR="$runtime"
PULSE_RUNTIME_PATH="$runtime/pulse"
PULSE_STATE_PATH="$runtime/state"
NOVU_SOUND_FILES="$runtime"
export XDG_RUNTIME_DIR PULSE_RUNTIME_PATH PULSE_STATE_PATH NOVU_SOUND_FILES
here=$(cd "$(dirname "$0")" && pwd)
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/pulse.tsan.supp"
export TSAN_OPTIONS
unset PULSE_SERVER

server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT INT TERM

pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=ci_sink" >"$runtime/server.log" 2>&1 &
server=$!

# Ready once the server answers; a server that died is reported with its own words.
tries=0
until pactl info >/dev/null 2>&1; do
    if ! kill -0 "$server" 2>/dev/null; then
        cat "$runtime/server.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "The sound server did not answer." >&2
        exit 1
    fi
    sleep 0.05
done
pactl set-default-sink ci_sink

sox -q -n -r 48000 -c 2 -b 16 "$runtime/tone.wav" synth 2 sine 440 vol 0.9
sox -q -n -r 48000 -c 2 -b 16 "$runtime/silence.wav" trim 0 3

status=0
"$@" || status=$?
exit "$status"
