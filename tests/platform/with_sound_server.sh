#!/bin/sh
# Runs a command beside a sound server of its own: a PulseAudio daemon with one null sink
# ("ci_sink", the default output), in a private runtime folder, with a tone and a silence to
# play into it. The server is the only process started here, and it is killed when the
# command ends, whatever the outcome.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/private_servers.sh"
private_runtime sound
XDG_RUNTIME_DIR="$runtime"
PULSE_RUNTIME_PATH="$runtime/pulse"
PULSE_STATE_PATH="$runtime/state"
NOVU_SOUND_FILES="$runtime"
export XDG_RUNTIME_DIR PULSE_RUNTIME_PATH PULSE_STATE_PATH NOVU_SOUND_FILES
TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/pulse.tsan.supp"
export TSAN_OPTIONS
unset PULSE_SERVER

start_server server.log pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n \
    --load="module-native-protocol-unix auth-anonymous=1" \
    --load="module-null-sink sink_name=ci_sink"
wait_for "The sound server" pactl info
pactl set-default-sink ci_sink

sox -q -n -r 48000 -c 2 -b 16 "$runtime/tone.wav" synth 2 sine 440 vol 0.9
sox -q -n -r 48000 -c 2 -b 16 "$runtime/silence.wav" trim 0 3

run_command "$@"
