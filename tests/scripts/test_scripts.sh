#!/usr/bin/env bash
# The scripts' shared library (scripts/lib.sh) as scripts/test, scripts/run and the others use it:
# sourced under `set -euo pipefail`, with the machine's package tools or the database server
# replaced by small stand-ins on PATH where a case needs a machine that is not this one.
#
# usage: test_scripts.sh packages | slow-server | taken-port | run BUILD_DIR
#   packages     a package that dpkg reports missing is installed and the script goes on; an
#                install that fails stops it with a clear message
#   slow-server  a server that does not answer in time is stopped again, also when scripts/run
#                is interrupted while it waits, and nothing is left running
#   taken-port   a port another program takes between choosing and binding is replaced by
#                another (a real MariaDB server), and the message names the log when none works
#   run          scripts/run on a machine that lacks a package, with the programs built in
#                BUILD_DIR: it installs the package, creates its server and demo hotel, and the
#                program reaches its main window (LUMARIN_START_CHECK); nothing is left running
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
lib=$root/scripts/lib.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/lumarin-scripts-test.XXXXXX")
bin=$work/bin
mkdir -p "$bin"
failures=0
checks=0

# Processes the stand-ins and the cases started, ended whatever happens to the test.
cleanup() {
  local pid
  if [ -f "$work/all-pids" ]; then
    while read -r pid; do kill -KILL "$pid" 2>/dev/null; done <"$work/all-pids"
  fi
  [ -z "${held_pid:-}" ] || kill "$held_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

expect() {  # expect DESCRIPTION COMMAND...: one check; a failure is told with the output seen
  checks=$((checks + 1))
  if ! "${@:2}"; then
    failures=$((failures + 1))
    printf 'FAILED: %s\n--- output:\n%s\n---\n' "$1" "$output"
  fi
}
contains() { [[ $1 == *"$2"* ]]; }
lacks() { [[ $1 != *"$2"* ]]; }

# lib CODE: runs CODE in a new bash that sourced scripts/lib.sh under `set -euo pipefail`, with the
# stand-ins first on PATH; sets output (stdout and stderr) and status. Bounded in time (timeout in
# the foreground: it signals the command alone, never what the command left behind).
lib() {
  status=0
  output=$(PATH="$bin:$PATH" timeout --foreground 300 bash -c 'set -euo pipefail; source "$1"; eval "$2"' _ "$lib" "$1" 2>&1) ||
    status=$?
}

# Every process a stand-in started is gone (a zombie counts as gone).
none_running() {
  local pid state
  [ -f "$work/pids" ] || return 0
  while read -r pid; do
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || continue
    [[ $state == Z* ]] || return 1
  done <"$work/pids"
}

# Waits until CONDITION (a command) holds, for at most SECONDS.
wait_for() {
  local seconds=$1 deadline
  shift
  deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Stand-ins for the package tools.
package_standins() {
  # dpkg-query knows every package as installed except those in $work/missing not yet installed
  # by apt-get; like the real one, it exits 1 when any package asked about is not installed.
  cat >"$bin/dpkg-query" <<'SH'
#!/usr/bin/env bash
status=0
missing=" $(echo $(cat "$STANDIN_WORK/missing")) " installed=" $(echo $(cat "$STANDIN_WORK/installed")) "
for p in "$@"; do
  case $p in -*) continue ;; esac
  if [[ $missing == *" $p "* && $installed != *" $p "* ]]; then
    echo "dpkg-query: no packages found matching $p" >&2
    status=1
  else
    echo "$p install ok installed"
  fi
done
exit "$status"
SH
  cat >"$bin/apt-get" <<'SH'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STANDIN_WORK/apt.log"
if [ -n "${STANDIN_APT_FAILS:-}" ]; then
  echo "E: Unable to locate package (no network)" >&2
  exit 100
fi
if [ "$1" != update ]; then
  for p in "$@"; do case $p in -*|install) ;; *) echo "$p" >>"$STANDIN_WORK/installed" ;; esac; done
fi
SH
  cat >"$bin/sudo" <<'SH'
#!/usr/bin/env bash
echo "sudo $*" >>"$STANDIN_WORK/sudo.log"
if [ -n "${STANDIN_SUDO_REFUSES:-}" ]; then
  echo "sudo: a password is required" >&2
  exit 1
fi
exec "$@"
SH
  # id -u answers STANDIN_UID where set: a user who is not root installs through sudo.
  cat >"$bin/id" <<'SH'
#!/usr/bin/env bash
if [ "$1" = -u ] && [ -n "${STANDIN_UID:-}" ]; then echo "$STANDIN_UID"; else exec /usr/bin/id "$@"; fi
SH
  chmod +x "$bin"/*
}

packages() {
  package_standins
  # case | missing | lists asked for | environment | ends well | installed | also in the output
  local cases=(
    "nothing missing||||yes||"
    "one missing, as root|zbar-tools|||yes|zbar-tools|Εγκατάσταση των πακέτων που λείπουν: zbar-tools"
    "one missing, through sudo|libgtest-dev||STANDIN_UID=1000|yes|libgtest-dev|Εγκατάσταση των πακέτων που λείπουν: libgtest-dev"
    "missing from another list|zbar-tools|LUMARIN_BUILD_PACKAGES||yes||"
    "no network|zbar-tools||STANDIN_APT_FAILS=1|no||Unable to locate package"
    "sudo refused|zbar-tools||STANDIN_UID=1000 STANDIN_SUDO_REFUSES=1|no||a password is required"
  )
  local c name missing lists env_vars good installed said
  for c in "${cases[@]}"; do
    IFS='|' read -r name missing lists env_vars good installed said <<<"$c"
    : >"$work/installed"
    : >"$work/apt.log"
    : >"$work/sudo.log"
    printf '%s\n' $missing >"$work/missing"
    lib "export STANDIN_WORK='$work' $env_vars; ensure_packages $lists; echo 'the script goes on'"
    if [ "$good" = yes ]; then
      expect "$name: the script goes on" contains "$output" "the script goes on"
    else
      expect "$name: the script stops" lacks "$output" "the script goes on"
      expect "$name: with an error status" test "$status" -ne 0
      expect "$name: saying why" contains "$output" "Η εγκατάσταση των πακέτων απέτυχε"
    fi
    expect "$name: installed" test "$(cat "$work/installed")" = "$installed"
    [ -z "$said" ] || expect "$name: says" contains "$output" "$said"
    if [ -z "$missing" ] || [ -n "$lists" ]; then
      expect "$name: apt-get not called" test ! -s "$work/apt.log"
    fi
    if [[ $env_vars == *STANDIN_UID* ]]; then
      expect "$name: through sudo" grep -q "apt-get" "$work/sudo.log"
    fi
  done
}

slow_server() {
  # A server that never answers; with STANDIN_IGNORE_TERM it does not even end when asked to.
  cat >"$bin/mariadbd" <<'SH'
#!/usr/bin/env bash
echo $$ >>"$STANDIN_WORK/pids"
echo $$ >>"$STANDIN_WORK/all-pids"
[ -z "${STANDIN_IGNORE_TERM:-}" ] || trap '' TERM
exec sleep 600
SH
  printf '#!/bin/sh\nexit 1\n' >"$bin/mariadb"
  # scripts/run's build step has nothing to do here.
  printf '#!/bin/sh\nexit 0\n' >"$bin/cmake"
  printf '#!/bin/sh\nfor p in "$@"; do case $p in -*) ;; *) echo "$p install ok installed" ;; esac; done\n' \
    >"$bin/dpkg-query"
  chmod +x "$bin"/*
  local data=$work/db
  mkdir -p "$data/data/mysql" "$work/data/lumarin/db/data/mysql"

  local ignore port
  for ignore in "" 1; do
    for port in 45678 ""; do
      local name="server that does not answer (port '${port:-free}', ignores TERM: ${ignore:-no})"
      : >"$work/pids"
      lib "export STANDIN_WORK='$work' STANDIN_IGNORE_TERM='$ignore' LUMARIN_MARIADB_WAIT=2
           start_mariadb '$data' $port; echo 'the script goes on'"
      expect "$name: fails" test "$status" -ne 0
      expect "$name: the script stops" lacks "$output" "the script goes on"
      expect "$name: names the log" contains "$output" "$data/server.log"
      expect "$name: started once" test "$(wc -l <"$work/pids")" -eq 1
      expect "$name: nothing left running" none_running
    done
  done

  # scripts/run interrupted while its server is starting: the server goes with it. Its working
  # folder and data live in the work folder (a copy of the scripts, the built program not needed).
  local copy=$work/checkout
  mkdir -p "$copy"
  cp -r "$root/scripts" "$copy/"
  : >"$work/pids"
  STANDIN_WORK=$work PATH="$bin:$PATH" XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
    LUMARIN_BUILD_DIR=$work/build timeout --foreground 600 "$copy/scripts/run" >"$work/run.log" 2>&1 &
  local run=$!
  output="(scripts/run, interrupted)"
  expect "scripts/run starts its server" wait_for 300 test -s "$work/pids"
  kill -TERM "$run"
  local run_status=0
  wait "$run" || run_status=$?
  output=$(cat "$work/run.log")
  expect "scripts/run interrupted: ends with the interrupt's status" test "$run_status" -eq 130
  expect "scripts/run interrupted: nothing left running" wait_for 10 none_running
}

taken_port() {
  # A real server; free_port answers with a port another program holds for the first TAKEN calls.
  local data=$work/db
  mkdir -p "$data"
  /usr/bin/python3 -u -c '
import socket, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1])
time.sleep(600)' >"$work/held" &
  held_pid=$!
  wait_for 30 test -s "$work/held" || { echo "FAILED: no port could be held"; exit 1; }
  local held
  held=$(cat "$work/held")
  local taken
  for taken in 1 3; do
    local name="port taken $taken times"
    echo 0 >"$work/calls"
    T_TAKEN=$taken T_HELD=$held T_CALLS=$work/calls T_DATA=$data lib '
      eval "real_$(declare -f free_port)"
      free_port() {
        local n=$(($(cat "$T_CALLS") + 1))
        echo "$n" >"$T_CALLS"
        if [ "$n" -le "$T_TAKEN" ]; then echo "$T_HELD"; else real_free_port; fi
      }
      start_mariadb "$T_DATA"
      echo "port $MARIADB_PORT $(mariadb_sql "$T_DATA" -N -e "SELECT @@port")"
      stop_mariadb'
    if [ "$taken" -lt 3 ]; then
      expect "$name: the server started" test "$status" -eq 0
      expect "$name: on another port, the one it says" \
        bash -c '[[ $1 =~ port\ ([0-9]+)\ ([0-9]+) ]] && [ "${BASH_REMATCH[1]}" = "${BASH_REMATCH[2]}" ] &&
                 [ "${BASH_REMATCH[1]}" != "$2" ]' _ "$output" "$held"
      expect "$name: says the port was taken" contains "$output" "Η θύρα $held πιάστηκε"
    else
      expect "$name: fails" test "$status" -ne 0
      expect "$name: after three tries" test "$(cat "$work/calls")" -eq 3
      expect "$name: names the log" contains "$output" "$data/server.log"
    fi
    output="(processes of $data)"
    expect "$name: nothing left running" wait_for 10 bash -c '! pgrep -f -- "--datadir=$1/data" >/dev/null' _ "$data"
  done
}

run_to_the_window() {
  local build=$1
  package_standins
  # The build is done: the build step has nothing to do.
  printf '#!/bin/sh\nexit 0\n' >"$bin/cmake"
  chmod +x "$bin/cmake"
  : >"$work/installed"
  echo libqt6opengl6-dev >"$work/missing"
  # A checkout of its own, whose working folder run/ and data are the test's.
  local copy=$work/checkout
  mkdir -p "$copy"
  cp -r "$root/scripts" "$copy/"
  ln -s "$root/db" "$copy/db"
  ln -s "$root/html" "$copy/html"
  status=0
  output=$(STANDIN_WORK=$work PATH="$bin:$PATH" XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen \
    LUMARIN_START_CHECK=1 LUMARIN_BUILD_DIR=$build timeout --foreground 800 "$copy/scripts/run" 2>&1) || status=$?
  expect "scripts/run: ends well" test "$status" -eq 0
  expect "scripts/run: says what it installs" contains "$output" "Εγκατάσταση των πακέτων που λείπουν: libqt6opengl6-dev"
  expect "scripts/run: installed it" test "$(cat "$work/installed")" = libqt6opengl6-dev
  expect "scripts/run: the program reached its main window" contains "$output" "εμφανίστηκε"
  expect "scripts/run: its server stopped" wait_for 30 bash -c '! pgrep -f -- "--datadir=$1" >/dev/null' _ "$work/data"
}

case ${1:-} in
  packages) packages ;;
  slow-server) slow_server ;;
  taken-port) taken_port ;;
  run) run_to_the_window "$2" ;;
  *) echo "usage: $0 packages | slow-server | taken-port | run BUILD_DIR" >&2; exit 2 ;;
esac
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
