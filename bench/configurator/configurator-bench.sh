#!/bin/sh
# Start time, memory and idle wake-ups of the configurator `Gaming` and the agent `hid`, measured
# on whole processes on an X display (a virtual one through xvfb-run when none is set), with the
# agent on a private session bus, the simulated mouse and a tray host, so the agent shows its
# icon. Prints one table.
#   bench/configurator/configurator-bench.sh [BUILD_DIR] [RUNS] [IDLE_SECONDS]
# - Start: milliseconds from starting the program to the mapping of its first window, for Gaming
#   and for a minimal Qt 6 window of the same size built beside it (same build type, started the
#   same way), alternating, RUNS times each; the medians and their ratio.
# - Resident memory of Gaming and of the minimal window once their start has settled (no
#   processor time used for half a second), and of the agent with its tray icon shown and the
#   simulated mouse attached.
# - Wake-ups per second of all the program's threads while idle (growth of their context-switch
#   counters): Gaming on each page (switched with the commands its page buttons send), the agent.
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
host=""
trap 'kill $window $agent $host 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home"
export QUILLET_DEVICE=simulated QUILLET_DEVICE_STATE="$home/mouse"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QT_QPA_PLATFORM
programs="$build/program"
tools="$build/bench/configurator"

"$tools/status_notifier_host" > "$home/tray" &
host=$!
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true && break
    sleep 0.1
done
"$programs/hid" &
agent=$!
for _ in $(seq 100); do "$programs/quilletctl" status >/dev/null 2>&1 && break; sleep 0.1; done

wait_for_window() {   # until Gaming's window is on the bus
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.norvale.Quillet.Window.Norvale_20Quillet 2>/dev/null | grep -q true && break
        sleep 0.1
    done
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
: > "$home/gaming.ms"
: > "$home/minimal.ms"
# One whole start first: it warms the file cache and leaves the picture caches a user's second
# start finds (the timed starts are ended as soon as their window is mapped).
"$programs/Gaming" &
window=$!
wait_for_window
for _ in $(seq 300); do [ -f "$XDG_CACHE_HOME/Norvale/Quillet/first-page.cache" ] && break; sleep 0.1; done
sleep 1
kill $window; wait $window 2>/dev/null || true
window=""
for _ in $(seq "$runs"); do
    "$tools/first_window" "$programs/Gaming" >> "$home/gaming.ms"
    "$tools/first_window" "$tools/minimal_window" >> "$home/minimal.ms"
done
gaming=$(median < "$home/gaming.ms")
minimal=$(median < "$home/minimal.ms")

switches() {  # voluntary + involuntary context switches of every thread of $1
    cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}
rate() {      # wake-ups per second of process $1 over $seconds
    before=$(switches "$1")
    sleep "$seconds"
    after=$(switches "$1")
    echo "$after $before $seconds" | awk '{ printf "%.1f", ($1 - $2) / $3 }'
}
settle() {    # until process $1 has used no processor time for half a second (at most 30 s)
    for _ in $(seq 60); do
        a=$(awk '{ print $14 + $15 }' /proc/"$1"/stat)
        sleep 0.5
        [ "$a" = "$(awk '{ print $14 + $15 }' /proc/"$1"/stat)" ] && break
    done
}
resident() {  # resident memory of process $1 in MB
    awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' /proc/"$1"/status
}
command() {   # what a click on the control with this id sends to the window
    dbus-send --session --type=method_call --dest=org.norvale.Quillet.Window.Norvale_20Quillet \
        /org/norvale/Quillet/Window/Norvale_20Quillet org.norvale.Quillet.Window.Post \
        uint32:273 uint64:"$1" int64:0
}

"$tools/minimal_window" &
window=$!
sleep 1
settle $window
minimalRss=$(resident $window)
kill $window; wait $window 2>/dev/null || true

"$programs/Gaming" &
window=$!
wait_for_window
sleep 1
settle $window
gamingRss=$(resident $window)
# Page buttons: control ids 1007 (buttons), 1008 (sensitivity), 1009 (lighting).
wakeups=""
for page in 1007 1008 1009; do
    command $page
    sleep 1
    wakeups="$wakeups $(rate $window)"
done
set -- $wakeups
settle $agent
agentRss=$(resident $agent)
agentRate=$(rate $agent)
tray=$(grep -c '^item' "$home/tray" || true)
[ "$tray" -gt 0 ] && tray="shown" || tray="NOT shown"

printf '%s\n' "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-44s %12s %12s %12s\n' "" "Gaming" "minimal Qt" "agent hid"
printf '%-44s %12s %12s %12s\n' "first window, median of $runs (ms)" "$gaming" "$minimal" ""
printf '%-44s %12s %12s %12s\n' "start ratio Gaming / minimal" \
       "$(echo "$gaming $minimal" | awk '{ printf "%.2f", $1 / $2 }')" "" ""
printf '%-44s %12s %12s %12s\n' "resident memory after start (MB)" "$gamingRss" "$minimalRss" "$agentRss"
printf '%-44s %12s %12s %12s\n' "idle wake-ups/s, buttons page" "$1" "" "$agentRate"
printf '%-44s %12s %12s %12s\n' "idle wake-ups/s, sensitivity page" "$2" "" ""
printf '%-44s %12s %12s %12s\n' "idle wake-ups/s, lighting page" "$3" "" ""
printf '%s\n' "agent: tray icon $tray, simulated mouse attached"
