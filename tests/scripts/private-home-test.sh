#!/usr/bin/env bash
# What tests/support/private-home makes of a command's status and output: only a passing run that
# skipped a case counts as skipped (77), a failure stays a failure, and the output is passed on
# unchanged while the command still runs.
#   private-home-test.sh PRIVATE_HOME
set -uo pipefail
wrapper=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quillet-private-home-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail=0
problem() { echo "FAIL: $*"; fail=1; }
# The mark is put together at run time, so this script's own output never holds it.
mark="[  SKIPPED"" ]"

# name | command | expected status
while IFS='|' read -r name command expected; do
  "$wrapper" sh -c "$command" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq "$expected" ] || problem "$name: status $status, expected $expected"
done <<TABLE
skipped case, run passed|echo '$mark Some.Case'; exit 0|77
skipped case, other case failed|echo '$mark Some.Case'; echo '[  FAILED  ] Other.Case'; exit 1|1
skipped mark on the error output only is no skip|echo '$mark x' >&2; exit 0|0
nothing skipped, passed|echo '[  PASSED  ] 3 tests.'; exit 0|0
nothing skipped, failed|exit 3|3
killed by a signal|kill -TERM \$\$|143
own 77 is a failure|exit 77|1
TABLE

# Output: standard output and error stay apart and byte for byte, with no newline added.
"$wrapper" sh -c 'printf "out 1\nout 2"; printf "err 1\n" >&2' >"$work/out" 2>"$work/err"
[ "$(od -c "$work/out")" = "$(printf 'out 1\nout 2' | od -c)" ] || problem "standard output changed: $(cat "$work/out")"
[ "$(cat "$work/err")" = "err 1" ] || problem "standard error changed: $(cat "$work/err")"

# Streaming: the command waits for a file that is made only once its first line has come through.
"$wrapper" sh -c "echo first; while [ ! -e '$work/go' ]; do sleep 0.05; done; echo second" >"$work/stream" &
pid=$!
for _ in $(seq 200); do
  grep -q first "$work/stream" && break
  sleep 0.05
done
grep -q first "$work/stream" || problem "the first line did not come through while the command ran"
touch "$work/go"
wait $pid || problem "the streaming command failed"
[ "$(cat "$work/stream")" = "$(printf 'first\nsecond')" ] || problem "streamed output is $(cat "$work/stream")"

[ $fail -eq 0 ] && echo "private-home checks passed"
exit $fail
