#!/bin/sh
# Idle behaviour and apply cost of the agent `hid`, measured on whole processes.
#   bench/agent/agent-bench.sh [--display] [BUILD_DIR] [IDLE_SECONDS]
# Without --display the agent runs on Qt's offscreen platform; with it, on the X display (a
# virtual one through xvfb-run when none is set), so the platform plugin's memory counts too.
# 1. Idle without a mouse (real hidraw backend, nothing attached): wake-ups per second of all the
#    agent's threads (growth of their context-switch counters) and resident memory.
# 2. Apply: MsgApplyProfile round trips against an agent with the simulated mouse; the apply
#    holds a fixed 300 ms pause between its two reports, the rest is our cost.
# 3. Start: from starting the agent (simulated mouse) to its status answering, over 10 starts.
# Runs on a private session bus; needs dbus-run-session.
set -eu
display=""
if [ "${1:-}" = "--display" ]; then
    display="--display"
    shift
fi
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
if [ -n "$display" ] && [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" --display "$build" "$seconds"
fi
if [ -z "${QUILLET_BENCH_ON_BUS:-}" ]; then
    QUILLET_BENCH_ON_BUS=1 exec dbus-run-session -- "$0" $display "$build" "$seconds"
fi
home=$(mktemp -d)
chmod 700 "$home"
trap 'kill $pid 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home"
unset XDG_CURRENT_DESKTOP WAYLAND_DISPLAY QUILLET_DEVICE QUILLET_DEVICE_STATE QT_QPA_PLATFORM
if [ -z "$display" ]; then
    export QT_QPA_PLATFORM=offscreen
    unset DISPLAY
fi
echo "platform: ${QT_QPA_PLATFORM:-display $DISPLAY}"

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

now_ms() { date +%s%3N; }
times=""
for i in 1 2 3 4 5 6 7 8 9 10; do
    start=$(now_ms)
    QUILLET_DEVICE=simulated "$build/program/hid" &
    pid=$!
    until "$build/program/quilletctl" status >/dev/null 2>&1; do sleep 0.01; done
    times="$times $(( $(now_ms) - start ))"
    kill $pid; wait $pid 2>/dev/null || true
done
echo "start until status answers (ms):$times" \
     "(median $(echo $times | tr ' ' '\n' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'))"
