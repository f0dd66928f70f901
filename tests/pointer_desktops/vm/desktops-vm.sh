#!/bin/bash
# Runs in the test guest (tests/vm/vm-run) as root: a kernel-level mouse of ours and another
# mouse, then each desktop's own programs, and pointer_probe (the agent's backends) against
# them. Each check reads the value the way the desktop applies it (xinput, swaymsg, xfconf).
#   desktops-vm.sh POINTER_PROBE PROGRAM_DIR   (PROGRAM_DIR: where hid and quilletctl are)
set -u
probe=$1
programs=$2
here=$(cd "$(dirname "$0")" && pwd)
W=$HOME
# The work folder outlives a run: each starts from nothing.
rm -rf "${W:?}"/*
failures=0
ours="Norvale Quillet Mouse"
other="Logitech G Mouse"

for tool in Xorg xinput xfsettingsd xfconf-query mate-settings-daemon dconf dbus-send sway swaymsg seatd setpriv kreadconfig5 python3 dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "desktops-vm.sh: $tool is not installed (./scripts/install-deps)"; exit 77; }
done

check() {  # what expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1"; else echo "FAIL: $1: expected [$2], got [$3]"; failures=$((failures + 1)); fi
}
# A desktop's daemon applies a setting a moment after it was written: the value it settles on.
check_soon() {  # what expected command...
    local what=$1 expected=$2 got; shift 2
    for _ in $(seq 25); do got=$("$@"); [ "$got" = "$expected" ] && break; sleep 0.2; done
    check "$what" "$expected" "$got"
}
wait_for() {  # tries command...
    local tries=$1; shift
    for _ in $(seq "$tries"); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}
plug_ours() {
    "$here/uhid-mouse.py" 3938 1101 "$ours" & ours_pid=$!
    wait_for 50 grep -q "$ours" /proc/bus/input/devices
}
unplug_ours() {
    kill "$ours_pid"; wait "$ours_pid" 2>/dev/null
    wait_for 50 sh -c "! grep -q '$ours' /proc/bus/input/devices"
}

# The work folder is 9p: sockets and shared memory go to the guest's own tmpfs.
export XDG_RUNTIME_DIR=/tmp/runtime-root
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
modprobe uhid && modprobe hid-generic && modprobe evdev || exit 1
mount -t devpts devpts /dev/pts 2>/dev/null
# udevd gives libinput (Xorg's and sway's) the devices' input properties.
SYSTEMD_IGNORE_CHROOT=1 /lib/systemd/systemd-udevd --daemon || exit 1
sleep 0.5
plug_ours || exit 1
"$here/uhid-mouse.py" 046d c08b "$other" &
wait_for 50 grep -q "$other" /proc/bus/input/devices || exit 1

# Xorg with the dummy video driver and libinput for the mice (udev hot-plug).
cat >"$W/xorg.conf" <<'X'
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 16384
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
EndSection
Section "ServerFlags"
  Option "AutoAddDevices" "true"
  Option "DontVTSwitch" "true"
EndSection
X
Xorg :5 -config "$W/xorg.conf" -noreset -nolisten tcp -logfile "$W/xorg.log" -novtswitch -sharevts >/dev/null 2>&1 &
export DISPLAY=:5
wait_for 100 xinput list-props "$ours" || { echo "Xorg did not list our mouse"; exit 1; }
wait_for 50 xinput list-props "$other" || exit 1

prop() {  # device property: libinput's value as xinput prints it
    xinput list-props "$1" 2>/dev/null | sed -n "s/^[[:space:]]*$2 ([0-9]*):[[:space:]]*//p"
}
x_values() { echo "$(prop "$1" "libinput Accel Speed") | $(prop "$1" "libinput Accel Profile Enabled")"; }
own_x="0.000000 | 1, 0"

echo "== plain X11"
rec=$W/x11.record
check "x11: the other mouse before" "$own_x" "$(x_values "$other")"
check "x11: apply" "x11 applied: " "$("$probe" apply x11 "$rec" 4 7 0 6 0)"
check "x11: our mouse takes speed 14, flat" "0.400000 | 0, 1" "$(x_values "$ours")"
check "x11: the other mouse keeps its own" "$own_x" "$(x_values "$other")"
"$probe" restore x11 "$rec" >/dev/null
check "x11: given back" "$own_x" "$(x_values "$ours")"

echo "== KDE Plasma on X11"
rec=$W/kde.record
export XDG_CONFIG_HOME=$W/kde
mkdir -p "$XDG_CONFIG_HOME"
printf '[General]\nName=caf\xe9\n\n[KDE]\nDoubleClickInterval=400\nSingleClick=false\n' >"$XDG_CONFIG_HOME/kdeglobals"
cp "$XDG_CONFIG_HOME/kdeglobals" "$W/kdeglobals.before"
check "kde-x11: apply" "kde-x11 applied: " "$(dbus-run-session -- "$probe" apply kde-x11 "$rec" 10 3 1 5 0)"
check "kde-x11: our mouse takes speed 6, adaptive" "-0.400000 | 1, 0" "$(x_values "$ours")"
check "kde-x11: the other mouse keeps its own" "$own_x" "$(x_values "$other")"
check "kde-x11: KDE reads the double-click time" "200" "$(kreadconfig5 --file kdeglobals --group KDE --key DoubleClickInterval)"
check "kde-x11: KDE reads the wheel lines" "5" "$(kreadconfig5 --file kdeglobals --group KDE --key WheelScrollLines)"
dbus-run-session -- "$probe" restore kde-x11 "$rec" >/dev/null
check "kde-x11: given back" "$own_x" "$(x_values "$ours")"
cmp -s "$W/kdeglobals.before" "$XDG_CONFIG_HOME/kdeglobals"; check "kde-x11: kdeglobals byte for byte" 0 $?
unset XDG_CONFIG_HOME

echo "== XFCE"
export XDG_CONFIG_HOME=$W/xfce
mkdir -p "$XDG_CONFIG_HOME"
cat >"$W/xfce.sh" <<XFCE
#!/bin/bash
# In the XFCE session's bus: xfconfd (started by the bus) and xfsettingsd.
xfsettingsd --no-daemon --replace >"$W/xfsettingsd.log" 2>&1 &
settingsd=\$!
sleep 1
failures=0
$(declare -f check check_soon wait_for prop x_values plug_ours unplug_ours)
ours="$ours"; other="$other"; own_x="$own_x"; probe="$probe"; here="$here"; ours_pid=$ours_pid
xfconf() { xfconf-query -c "\$1" -p "\$2" 2>/dev/null; }
rec=$W/xfce.record
# The user never set our mouse's speed: libinput's own 0 is the desktop's speed.
check "xfce: apply" "xfce applied: " "\$("\$probe" apply xfce "\$rec" 4 7 0 6 0)"
check_soon "xfce: our mouse takes speed 14, flat" "0.400000 | 0, 1" x_values "\$ours"
check "xfce: the other mouse keeps its own" "\$own_x" "\$(x_values "\$other")"
check "xfce: the double-click time" "680" "\$(xfconf xsettings /Net/DoubleClickTime)"
"\$probe" apply xfce "\$rec" 10 3 1 3 1 >/dev/null
check_soon "xfce: our mouse takes speed 6, adaptive" "-0.400000 | 1, 0" x_values "\$ours"
"\$probe" restore xfce "\$rec" >/dev/null
check_soon "xfce: given back at the desktop's speed" "\$own_x" x_values "\$ours"
# XFCE's own default (its system-wide channel file) was what the desktop had.
check "xfce: the double-click time given back" "400" "\$(xfconf xsettings /Net/DoubleClickTime)"
# The user's own speed (Acceleration 8 = libinput 0.6) comes back as theirs.
xfconf-query -c pointers -p /Norvale_Quillet_Mouse/Acceleration -n -t double -s 8.0
wait_for 25 sh -c "xinput list-props '\$ours' | grep -q 'Accel Speed ([0-9]*):.*0.600000'"
"\$probe" apply xfce "\$rec" 4 7 0 6 0 >/dev/null
check_soon "xfce: over the user's speed" "0.400000 | 0, 1" x_values "\$ours"
"\$probe" restore xfce "\$rec" >/dev/null
check_soon "xfce: the user's speed given back" "0.600000 | 1, 0" x_values "\$ours"
check "xfce: the user's Acceleration given back" "8.000000" "\$(xfconf pointers /Norvale_Quillet_Mouse/Acceleration)"
# Without our mouse the double-click time, which is every mouse's, is applied all the same.
unplug_ours
check "xfce: without our mouse" "xfce waiting: the kernel lists no input device of this mouse (/sys/class/input): the settings for this mouse wait for it (those for every mouse are applied)" "\$("\$probe" apply xfce "\$rec" 4 7 0 6 0)"
check "xfce: the double-click time without our mouse" "680" "\$(xfconf xsettings /Net/DoubleClickTime)"
check "xfce: the other mouse keeps its own" "\$own_x" "\$(x_values "\$other")"
"\$probe" restore xfce "\$rec" >/dev/null
check "xfce: the double-click time given back" "400" "\$(xfconf xsettings /Net/DoubleClickTime)"
kill \$settingsd
exit \$failures
XFCE
chmod +x "$W/xfce.sh"
dbus-run-session -- "$W/xfce.sh"
failures=$((failures + $?))
unset XDG_CONFIG_HOME
plug_ours || exit 1

echo "== MATE"
export XDG_CONFIG_HOME=$W/mate
mkdir -p "$XDG_CONFIG_HOME"
cat >"$W/mate.sh" <<MATE
#!/bin/bash
# In the MATE session's bus: dconf (started by the bus) and mate-settings-daemon.
mate-settings-daemon >"$W/msd.log" 2>&1 &
daemon=\$!
failures=0
$(declare -f check check_soon wait_for prop x_values)
ours="$ours"; other="$other"; own_x="$own_x"; probe="$probe"
# Its name first (asking it anything would start a second one), then its plugins.
wait_for 50 sh -c "dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.mate.SettingsDaemon | grep -q true"
sleep 2
rec=$W/mate.record
# The middle speed is libinput's middle, as on every other desktop; MATE sets every mouse.
check "mate: apply" "mate applied: " "\$("\$probe" apply mate "\$rec" 4 5 0 3 0)"
check_soon "mate: the middle speed" "0.000000 | 0, 1" x_values "\$ours"
"\$probe" apply mate "\$rec" 4 7 1 3 0 >/dev/null
check_soon "mate: speed 14, adaptive" "0.400000 | 1, 0" x_values "\$ours"
check_soon "mate: every mouse" "0.400000 | 1, 0" x_values "\$other"
"\$probe" restore mate "\$rec" >/dev/null
check "mate: nothing of ours left in dconf" "" "\$(dconf dump /org/mate/desktop/peripherals/mouse/)"
kill \$daemon
exit \$failures
MATE
chmod +x "$W/mate.sh"
dbus-run-session -- "$W/mate.sh"
failures=$((failures + $?))
unset XDG_CONFIG_HOME

echo "== sway"
# sway refuses to run as root: it runs as nobody, seatd hands it the input devices.
seatd -u nobody -g nogroup >"$W/seatd.log" 2>&1 &
wait_for 25 test -S /run/seatd.sock || { echo "seatd did not start"; exit 1; }
run=/tmp/sway-run
mkdir -p "$run" && chown nobody:nogroup "$run" && chmod 700 "$run"
: >"$W/sway.conf"
setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$run" XDG_RUNTIME_DIR="$run" \
    WLR_BACKENDS=headless,libinput WLR_RENDERER=pixman LIBSEAT_BACKEND=seatd sway -c "$W/sway.conf" >"$W/sway.log" 2>&1 &
wait_for 100 sh -c "ls $run/sway-ipc.*.sock" || { echo "sway did not start"; tail "$W/sway.log"; exit 1; }
export SWAYSOCK=$(ls "$run"/sway-ipc.*.sock | head -1)
sway_values() {  # speed|profile|scroll factor of the pointer named $1
    swaymsg -t get_inputs --raw | python3 -c '
import json, sys
for i in json.load(sys.stdin):
    if i["name"] == sys.argv[1] and i["type"] == "pointer":
        print("%.3f|%s|%.3f" % (i["libinput"]["accel_speed"], i["libinput"]["accel_profile"], i["scroll_factor"]))' "$1"
}
wait_for 50 sh -c "swaymsg -t get_inputs | grep -q '$ours'"
rec=$W/sway.record
own_sway="0.000|adaptive|1.000"
check "sway: our mouse before" "$own_sway" "$(sway_values "$ours")"
check "sway: apply" "sway applied: " "$("$probe" apply sway "$rec" 4 7 0 6 0)"
check "sway: our mouse takes speed 14, flat, 6 lines" "0.400|flat|2.000" "$(sway_values "$ours")"
check "sway: the other mouse keeps its own" "$own_sway" "$(sway_values "$other")"
"$probe" restore sway "$rec" >/dev/null
check "sway: given back" "$own_sway" "$(sway_values "$ours")"
unplug_ours
check "sway: without our mouse" "none waiting: sway lists no pointer of this mouse: the pointer settings wait for it" \
    "$("$probe" apply sway "$rec" 4 7 0 6 0)"
check "sway: the other mouse keeps its own" "$own_sway" "$(sway_values "$other")"
plug_ours
check "sway: a mouse just plugged in" "sway applied: " "$("$probe" apply sway "$rec" 4 7 0 6 0)"
check "sway: it takes the values" "0.400|flat|2.000" "$(sway_values "$ours")"
"$probe" restore sway "$rec" >/dev/null

# What the user is told, by the real agent (its simulated mouse for the protocol; sway lists the
# kernel-level one) and quilletctl.
cat >"$W/agent.sh" <<AGENT
#!/bin/bash
failures=0
$(declare -f check check_soon wait_for unplug_ours)
ours="$ours"; ours_pid=$ours_pid
export XDG_CONFIG_HOME=$W/agent QUILLET_DEVICE=simulated QUILLET_DEVICE_STATE=$W/mouse-state
export QT_QPA_PLATFORM=offscreen XDG_CURRENT_DESKTOP=sway SWAYSOCK=$SWAYSOCK
unset DISPLAY
"$programs/hid" >"$W/agent.log" 2>&1 &
agent=\$!
pointer() { "$programs/quilletctl" status | grep '^pointer settings'; }
cannot="this desktop cannot take: double-click time (sway leaves it to each program); a wheel that scrolls a page"
check_soon "agent on sway: status" "pointer settings: applied (sway); \$cannot" pointer
unplug_ours
check "agent on sway: apply while sway lists no pointer of the mouse" "applied
pointer settings: waiting for the desktop's device: sway lists no pointer of this mouse: the pointer settings wait for it; \$cannot" "\$("$programs/quilletctl" apply)"
kill -TERM \$agent; wait \$agent
exit \$failures
AGENT
chmod +x "$W/agent.sh"
dbus-run-session -- "$W/agent.sh"
failures=$((failures + $?))

echo "failures: $failures"
[ "$failures" -eq 0 ]
