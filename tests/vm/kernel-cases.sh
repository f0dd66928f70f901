#!/bin/bash
# In the test guest: loads the HID drivers the cases need, then runs the cases on a private
# session bus.
set -eu
modprobe -a uhid hid-generic evdev
exec dbus-run-session -- "$@"
