#!/bin/sh
# Start time, memory and idle wake-ups of the configurator `Gaming`, measured on whole processes
# on an X display (a virtual one through xvfb-run when none is set), with the agent running on a
# private session bus and the simulated mouse.
#   bench/configurator/configurator-bench.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
# 1. Start: milliseconds from starting the program to the mapping of its first window, for
#    Gaming and for a minimal Qt 6 window of the same size built beside it, alternating, RUNS
#    times each; the medians and their ratio.
# 2. Resident memory of Gaming two seconds after its window appeared.
# 3. Wake-ups per second of all of Gaming's threads while idle on each page (growth of their
#    context-switch counters); the pages are switched with the commands their buttons send.
# The full repaint time is build/bench/configurator/main_window_repaint_bench.
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-10}
seconds=${3:-10}
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" "$build" "$runs" "$seconds"
fi
if [ -z "${QUILLET_BENCH_ON_BUS:-}" ]; then
    QUILLET_BENCH_ON_BUS=1 exec dbus-run-session -- "$0" "$build" "$runs" "$seconds"
fi
home=$(mktemp -d)
chmod 700 "$home"
agent=""
window=""
trap 'kill $window $agent 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home"
export QUILLET_DEVICE=simulated QUILLET_DEVICE_STATE="$home/mouse"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QT_QPA_PLATFORM
programs="$build/program"
tools="$build/bench/configurator"

"$programs/hid" &
agent=$!
for _ in $(seq 100); do "$programs/quilletctl" status >/dev/null 2>&1 && break; sleep 0.1; done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$home/gaming.ms"
: > "$home/minimal.ms"
"$tools/first_window" "$programs/Gaming" >/dev/null   # warm the file cache once
for _ in $(seq "$runs"); do
    "$tools/first_window" "$programs/Gaming" >> "$home/gaming.ms"
    "$tools/first_window" "$tools/minimal_window" >> "$home/minimal.ms"
done
gaming=$(median < "$home/gaming.ms")
minimal=$(median < "$home/minimal.ms")
echo "first window (median of $runs): Gaming $gaming ms, minimal Qt window $minimal ms," \
     "ratio $(echo "$gaming $minimal" | awk '{ printf "%.2f", $1 / $2 }')"

switches() {  # voluntary + involuntary context switches of every thread of $1
    cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
command() {   # what a click on the control with this id sends to the window
    dbus-send --session --type=method_call --dest=org.norvale.Quillet.Window.Norvale_20Quillet \
        /org/norvale/Quillet/Window/Norvale_20Quillet org.norvale.Quillet.Window.Post \
        uint32:273 uint64:"$1" int64:0
}

"$programs/Gaming" &
window=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.norvale.Quillet.Window.Norvale_20Quillet 2>/dev/null | grep -q true && break
    sleep 0.1
done
sleep 2
rss=$(awk '/VmRSS/ { print $2 }' /proc/$window/status)
echo "resident memory after start: $(( rss / 1024 )) MB ($rss kB), $(ls /proc/$window/task | wc -l) threads"
# Page buttons: control ids 1007 (buttons), 1008 (sensitivity), 1009 (lighting).
for page in 1007:buttons 1008:sensitivity 1009:lighting; do
    command "${page%%:*}"
    sleep 1
    before=$(switches $window)
    sleep "$seconds"
    after=$(switches $window)
    echo "idle on the ${page#*:} page: $(( after - before )) wake-ups in $seconds s" \
         "($(echo "$after $before $seconds" | awk '{ printf "%.1f", ($1 - $2) / $3 }')/s)"
done
