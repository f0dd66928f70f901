#!/bin/sh
# Idle behaviour and apply cost of the agent `hid`, measured on whole processes.
#   bench/agent/agent-bench.sh [BUILD_DIR] [IDLE_SECONDS]
# 1. Idle without a mouse (real hidraw backend, nothing attached): wake-ups per second of all the
#    agent's threads (growth of their context-switch counters) and resident memory.
# 2. Apply: MsgApplyProfile round trips against an agent with the simulated mouse; the apply
#    holds a fixed 300 ms pause between its two reports, the rest is our cost.
# Runs on a private session bus; needs dbus-run-session.
set -eu
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
if [ -z "${QUILLET_BENCH_ON_BUS:-}" ]; then
    QUILLET_BENCH_ON_BUS=1 exec dbus-run-session -- "$0" "$build" "$seconds"
fi
home=$(mktemp -d)
chmod 700 "$home"
trap 'kill $pid 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen
unset XDG_CURRENT_DESKTOP DISPLAY WAYLAND_DISPLAY QUILLET_DEVICE QUILLET_DEVICE_STATE

switches() {  # voluntary + involuntary context switches of every thread of $1
    cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { n += $2 } END { print n }'
}

"$build/program/hid" &
pid=$!
sleep 2   # start-up (read-back attempt, pointer settings)
threads=$(ls /proc/$pid/task | wc -l)
before=$(switches $pid)
sleep "$seconds"
after=$(switches $pid)
rss=$(awk '/VmRSS/ { print $2 }' /proc/$pid/status)
echo "idle agent, no mouse: $threads threads, $(( after - before )) wake-ups in ${seconds} s" \
     "($(echo "$after $before $seconds" | awk '{ printf "%.2f", ($1 - $2) / $3 }')/s), resident memory $(( rss / 1024 )) MB ($rss kB)"
kill $pid; wait $pid 2>/dev/null || true

QUILLET_DEVICE=simulated "$build/program/hid" &
pid=$!
sleep 2
before=$(switches $pid)
sleep "$seconds"
after=$(switches $pid)
rss=$(awk '/VmRSS/ { print $2 }' /proc/$pid/status)
echo "idle agent, simulated mouse attached: $(( after - before )) wake-ups in ${seconds} s, resident memory $(( rss / 1024 )) MB"
"$build/bench/agent/agent_apply_timer" 20
kill $pid; wait $pid 2>/dev/null || true
