#!/bin/bash
# The guest runs our command as root with the kernel's HID modules at hand and a writable work
# folder; everything else of the host is there read-only.
set -eu
[ "$(id -u)" = 0 ]
modprobe uhid
[ -c /dev/uhid ]
! touch /usr/vm-rig-readonly 2>/dev/null
echo ok >"$HOME/written"
[ "$(cat "$HOME/written")" = ok ]
exit "${1:-0}"
