#!/usr/bin/env bash
# What ./scripts/run does once it has built: without a mouse of ours it takes the simulated mouse,
# and without a display it shows the window on a virtual X server and writes a picture of it.
#   run-command-test.sh SOURCE_DIR PROGRAM_DIR RUN_BUILT
set -euo pipefail
source=$1
programs=$2
run_built=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-run-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }

# The machine's hidraw nodes are never looked at: a tree with another maker's mouse stands in.
mkdir -p "$work/tree/sys/class/hidraw/hidraw0" "$work/tree/dev"
ln -s "$source/tests/fixtures/device/hidraw-nodes/other-vendor" "$work/tree/sys/class/hidraw/hidraw0/device"
: >"$work/tree/dev/hidraw0"

status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QUILLET_DEVICE -u QUILLET_DEVICE_STATE \
      QUILLET_HIDRAW_ROOT="$work/tree" \
      "$run_built" "$programs" "$work/simulated-mouse" "$work/shot.png" 2>&1) || status=$?
echo "$out"
[ $status -eq 0 ] || problem "run-built ended with status $status"
grep -q "No Norvale Quillet mouse found: using the simulated mouse" <<<"$out" || problem "no word of the simulated mouse"
grep -q "No display: showing the window on a virtual X server." <<<"$out" || problem "no word of the virtual X server"
grep -q "A picture of the window: $work/shot.png" <<<"$out" || problem "the picture's place is not told"
if [ -s "$work/shot.png" ]; then
  size=$(identify -format '%w x %h' "$work/shot.png")
  [ "$size" = "1280 x 800" ] || problem "the picture is $size, not the virtual screen"
  # The configurator's window, not an empty screen: many colours.
  colours=$(identify -format '%k' "$work/shot.png")
  [ "$colours" -gt 200 ] || problem "the picture has only $colours colours"
else
  problem "no picture written"
fi
[ $fail -eq 0 ] && echo "run command checks passed"
exit $fail
