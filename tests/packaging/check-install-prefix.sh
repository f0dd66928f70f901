#!/usr/bin/env bash
# Where cmake --install puts the udev rule and the agent's autostart entry: below the prefix like
# everything else, except for the system prefixes /usr and /usr/local, whose places udev and the
# desktop read. Staged with DESTDIR in the test's own folder, so nothing lands outside it.
#   check-install-prefix.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d "${TMPDIR:-/tmp}/quillet-install-XXXXXX")
trap 'rm -rf "$stage"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
rule=70-norvale-quillet.rules
entry=norvale-quillet-agent.desktop

# install PREFIX RULE_DIR AUTOSTART_DIR: both files where expected, nothing outside the stage's
# expected folders.
install_to() {
  local prefix=$1 rule_dir=$2 autostart_dir=$3 root="$stage/$4"
  DESTDIR="$root" cmake --install "$build" --prefix "$prefix" >/dev/null
  [ -f "$root$rule_dir/$rule" ] || problem "prefix $prefix: no $rule_dir/$rule"
  [ -f "$root$autostart_dir/$entry" ] || problem "prefix $prefix: no $autostart_dir/$entry"
  grep -q "^Exec=$prefix/bin/norvale-quillet-agent" "$root$autostart_dir/$entry" 2>/dev/null \
    || problem "prefix $prefix: the autostart entry does not start the agent below the prefix"
  # Every top-level folder of the staged tree: the prefix's own, plus /etc for a system prefix.
  local top
  top=$(cd "$root" && find . -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | tr '\n' ' ')
  [ "$top" = "$5" ] || problem "prefix $prefix: staged top folders are '$top', expected '$5'"
}

install_to /opt/quillet /opt/quillet/lib/udev/rules.d /opt/quillet/etc/xdg/autostart opt "opt "
install_to /usr /usr/lib/udev/rules.d /etc/xdg/autostart usr "etc usr "
install_to /usr/local /etc/udev/rules.d /etc/xdg/autostart local "etc usr "
[ $fail -eq 0 ] && echo "install prefix checks passed"
exit $fail
