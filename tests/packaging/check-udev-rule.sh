#!/usr/bin/env bash
# The udev rule gives the logged-in user (TAG+="uaccess") the hidraw nodes of every vendor and
# product id pair of the mouse, and nothing makes a node world-writable.
#   check-udev-rule.sh RULE_FILE
set -euo pipefail
rule=$1
fail=0
problem() { echo "FAIL: $*"; fail=1; }
for vendor in 3938 1b80; do
  for product in 1101 b412; do
    grep -Eq "^ATTRS\{idVendor\}==\"$vendor\", ATTRS\{idProduct\}==\"$product\", TAG\+=\"uaccess\"\$" "$rule" \
      || problem "no uaccess line for $vendor:$product"
  done
done
grep -q 'KERNEL!="hidraw\*", GOTO=' "$rule" || problem "the rule is not limited to hidraw nodes"
# A mode whose last digit has the write bit (2, 3, 6, 7) lets every user write to the node;
# so does giving it to a group everyone is in.
if grep -Eq 'MODE[[:space:]]*:?=[[:space:]]*"[0-7]*[2367]"' "$rule"; then
  problem "a world-writable mode: $(grep -E 'MODE' "$rule")"
fi
grep -Eq 'GROUP[[:space:]]*:?=' "$rule" && problem "a group is given access: $(grep -E 'GROUP' "$rule")"
grep -Eq 'OWNER[[:space:]]*:?=' "$rule" && problem "an owner is set: $(grep -E 'OWNER' "$rule")"
[ $fail -eq 0 ] && echo "udev rule checks passed"
exit $fail
