# The scaffolding the session checks share: their work folder, the processes they start, failing and waiting.
# shellcheck shell=bash disable=SC2154 # check, log_lines and Wait are set by the check that sources this

pids=()
made=
# new_work: $work, an empty folder of the check's own, removed at exit.
new_work() {
  work=$(mktemp -d) && made=$work
}
# cleanup: ends what the check started, last first, then removes the folder new_work made.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    if kill "${pids[i]}" 2>/dev/null; then wait "${pids[i]}" 2>/dev/null || true; fi
  done
  [ -z "$made" ] || rm -rf "$made"
}
trap cleanup EXIT

# fresh_home: a home and runtime folder in $work, and no accessibility bus of the desktop's.
fresh_home() {
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset AT_SPI_BUS_ADDRESS
}

# fail MESSAGE: ends the check, printing MESSAGE after the check's name and the last log_lines lines of each log, less
# those that match the extended pattern log_noise when one is set.
fail() {
  local log
  echo "$check: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $(basename "$log")" >&2
    if [ -n "${log_noise:-}" ]; then grep -Ev "$log_noise" "$log"; else cat "$log"; fi | tail -n "$log_lines" >&2
  done
  exit 1
}

# start NAME COMMAND...: runs COMMAND in the background, logging to NAME.log.
start() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 &
  pids+=($!)
}

# await WHAT COMMAND...: polls COMMAND until it succeeds, for Wait seconds at most.
await() {
  local what=$1 until=$((EPOCHSECONDS + Wait))
  shift
  until "$@"; do
    [ "$EPOCHSECONDS" -lt "$until" ] || fail "$what"
    sleep 0.1
  done
}
