# Sourced by the scripts that run a command beside servers of its own (an X server, a session
# bus, a sound server). It gives them one private runtime folder and a way to start servers,
# wait for them and run the command; the servers are killed and the folder removed when the
# script ends, whatever the outcome.

# Makes the private runtime folder `$runtime` (the argument names it).
private_runtime() {
    runtime=$(mktemp -d "${TMPDIR:-/tmp}/novu-$1.XXXXXX")
    chmod 700 "$runtime"
    servers=""
    trap stop_servers EXIT INT TERM
}

stop_servers() {
    for pid in $servers; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$runtime"
}

# Starts a server in the background, its output in `$runtime/<log>`.
start_server() {
    log=$1
    shift
    "$@" >"$runtime/$log" 2>&1 &
    servers="$servers $!"
}

# Waits until the command given answers; a server that died is reported with its own words.
# The first argument says what is waited for.
wait_for() {
    what=$1
    shift
    tries=0
    until "$@" >/dev/null 2>&1; do
        for pid in $servers; do
            if ! kill -0 "$pid" 2>/dev/null; then
                cat "$runtime"/*.log >&2
                exit 1
            fi
        done
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ]; then
            echo "$what did not answer." >&2
            exit 1
        fi
        sleep 0.05
    done
}

# Runs the command and ends the script with its status.
run_command() {
    status=0
    "$@" || status=$?
    exit "$status"
}
