#!/usr/bin/env bash
# Runs a check with everything it starts marked as its own (TINTREX_TEST_RUN, a mark of
# this run alone), then fails if any of it is still running (left-running.sh).
# Usage: run-marked.sh COMMAND...
set -euo pipefail
here=$(dirname "$(realpath "$0")")
mark=check-$$-$EPOCHSECONDS
status=0
TINTREX_TEST_RUN=$mark "$@" || status=$?
"$here/left-running.sh" "$mark" || status=1
exit "$status"
