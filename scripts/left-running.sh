#!/usr/bin/env bash
# Fails, naming them, when processes that a test run started are still alive: those whose
# environment holds TINTREX_TEST_RUN=MARK, which the run set for everything it started.
# They get 10 s to end first, as a killed server may still be on its way out.
# Usage: left-running.sh MARK
set -euo pipefail
mark=TINTREX_TEST_RUN=$1

marked() { # the PIDs, less this script's own
  grep -lzxF -- "$mark" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | grep -vx $$ || true
}

deadline=$((SECONDS + 10))
while left=$(marked) && [ -n "$left" ]; do
  if [ $SECONDS -ge $deadline ]; then
    echo "left-running: the run left these running:" >&2
    for pid in $left; do echo "  $pid $(tr '\0' ' ' 2>/dev/null </proc/"$pid"/cmdline)" >&2; done
    exit 1
  fi
  sleep 0.1
done
