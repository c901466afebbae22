# Shared set-up for scripts/run and scripts/test: Debian packages, the build, and a private
# MariaDB server on loopback. Sourced, not run.

LUMARIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The Debian packages that build and run the program (a workstation needs these alone).
LUMARIN_BUILD_PACKAGES=(
  cmake clang g++ ninja-build ccache pkg-config lld
  qt6-base-dev libqt6sql6-mysql libqt6opengl6-dev libxcb1-dev
  libmariadb-dev mariadb-client
  libssl-dev libcurl4-openssl-dev libqrcodegencpp-dev
  fonts-liberation fonts-dejavu-core adwaita-icon-theme
)
# The database server (the hotel's server, the local run and the tests).
LUMARIN_SERVER_PACKAGES=(mariadb-server)
# What the tests need besides: their framework, the independent .xls reader, and the tools they
# check printouts, mail, QR symbols, the installation and the opening of folders on an X screen
# with, and the keys and clicks that reach a window manager there.
LUMARIN_TEST_PACKAGES=(
  libgtest-dev libfreexl-dev
  poppler-utils python3-aiosmtpd python3-xlrd openssl zbar-tools
  cups printer-driver-cups-pdf desktop-file-utils clang-format
  xdg-utils xvfb xauth openbox libxcb-xtest0-dev
)
# The benchmarks' framework.
LUMARIN_BENCH_PACKAGES=(libbenchmark-dev)
# Every package the build, the program, the local run, the tests and the benchmarks need.
LUMARIN_PACKAGES=(
  "${LUMARIN_BUILD_PACKAGES[@]}" "${LUMARIN_SERVER_PACKAGES[@]}"
  "${LUMARIN_TEST_PACKAGES[@]}" "${LUMARIN_BENCH_PACKAGES[@]}"
)

# Extra CMake settings of build_project; none for the plain build. LUMARIN_FIRST_CMAKE_ARGS
# are given only when the build folder is configured for the first time (a workstation's build
# leaves the tests out of a new folder, never out of a developer's existing one).
LUMARIN_CMAKE_ARGS=()
LUMARIN_FIRST_CMAKE_ARGS=()

# Parallel jobs of the build and the tests: LUMARIN_JOBS, or every processor.
lumarin_jobs() { echo "${LUMARIN_JOBS:-$(nproc)}"; }

say() { printf '%s\n' "$*" >&2; }

# ensure_packages [LIST...]: installs what is missing of the named package lists (the arrays
# above; every package when none is named).
ensure_packages() {
  local missing=() wanted=() list
  for list in "${@:-LUMARIN_PACKAGES}"; do
    local -n packages=$list
    wanted+=("${packages[@]}")
    unset -n packages
  done
  # One question to dpkg for them all. It exits 1 when any of them is not installed (or not
  # known): that is the answer, not a failure, so its status is set aside and only what it lists
  # as installed counts.
  local installed p status_lines
  status_lines=$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null) || true
  installed=" $(awk '$2 == "install" && $4 == "installed" { printf "%s ", $1 }' <<<"$status_lines") "
  for p in "${wanted[@]}"; do
    [[ $installed == *" $p "* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "Εγκατάσταση των πακέτων που λείπουν: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      say "Λείπουν πακέτα και δεν υπάρχει sudo για να εγκατασταθούν. Εγκαταστήστε τα ως root:"
      say "  apt-get install ${missing[*]}"
      return 1
    fi
    sudo=(sudo)
  fi
  local log
  log=$(mktemp "${TMPDIR:-/tmp}/lumarin-apt.XXXXXX")
  if ! "${sudo[@]}" apt-get update -qq >"$log" 2>&1 ||
    ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}" >>"$log" 2>&1; then
    say "Η εγκατάσταση των πακέτων απέτυχε (χωρίς δίκτυο ή χωρίς δικαιώματα;). Τα μηνύματα του apt-get:"
    tail -n 20 "$log" >&2
    rm -f "$log"
    return 1
  fi
  rm -f "$log"
}

# build DIR [TARGET...]: configures the build folder and builds the named targets (every target
# when none is named). Further CMake settings of the configuration come from the arrays
# LUMARIN_CMAKE_ARGS (the sanitizer build's flags) and LUMARIN_FIRST_CMAKE_ARGS.
build_project() {
  local dir=$1; shift
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths below the checkout hash as relative, so a second checkout reuses the cache where
    # its files do not depend on a precompiled header of clang's (which holds its own path).
    export CCACHE_BASEDIR="$LUMARIN_ROOT" CCACHE_NOHASHDIR=1
    # The precompiled headers (cmake/BuildSpeed.cmake): without this sloppiness the cache
    # refuses every file compiled with one. Never include_file_mtime or include_file_ctime: the
    # cache reads the included headers after the compiler did, so a header changed while a file
    # that includes it compiles would file the object of its old text under its new one, for a
    # later build of any checkout on this machine to take. Without them such a compile is not
    # cached; a precompiled header, made before the files that use it start, is never one.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
    # The compiler's own list of included files (-MD, which Ninja asks for anyway) instead of a
    # second, preprocessing run of every file the cache has not seen: a first build with an
    # empty cache takes a sixth less time.
    export CCACHE_DEPEND=1
  fi
  # clang++ builds this tree in well under half the time g++ takes: g++ spends most of it in its
  # optimiser and in loading the large precompiled headers into every batch (README, "Build").
  # So clang++ where installed, unless CXX names a compiler. Only on a folder's first
  # configuration: CMake refuses to change the compiler of a configured folder, which keeps the
  # one it was first configured with.
  local first=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    first=("${LUMARIN_FIRST_CMAKE_ARGS[@]}")
    if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
      first+=(-DCMAKE_CXX_COMPILER=clang++)
    fi
  fi
  # Optimised, with line tables only (-g1): backtraces and sanitizer reports still name file and
  # line, and the build takes about a third less time than with full debug data (whose
  # precompiled headers every unity batch loads). For a debugger's view of variables build with
  # -DCMAKE_BUILD_TYPE=Debug. LUMARIN_CMAKE_ARGS come later and win (the sanitizer build).
  cmake -S "$LUMARIN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "${first[@]}" "${LUMARIN_CMAKE_ARGS[@]}" >/dev/null
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$dir" -j"$(lumarin_jobs)" "${targets[@]}"
}

# build_workstation DIR TARGET...: build_project for a workstation or the hotel's server: a new
# build folder leaves out the tests and the benchmarks, whose packages such a machine lacks.
build_workstation() {
  LUMARIN_FIRST_CMAKE_ARGS=(-DBUILD_TESTING=OFF -DLUMARIN_BENCH=OFF)
  build_project "$@"
}

# A port on 127.0.0.1 that nobody listens on (at the moment of asking: another program can take
# it before the server binds it, which start_mariadb deals with).
free_port() {
  /usr/bin/python3 - <<'PY'
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
PY
}

port_in_use() {
  /usr/bin/python3 - "$1" <<'PY'
import socket, sys
s = socket.socket()
try:
    s.connect(("127.0.0.1", int(sys.argv[1])))
    sys.exit(0)
except OSError:
    sys.exit(1)
PY
}

# start_mariadb DATADIR [PORT]: starts (creating on first use) a private server that listens on
# 127.0.0.1:PORT and on DATADIR/mysqld.sock. Without PORT it takes a free port, and another one
# (three tries in all) when some other program took that port before the server could bind it.
# Sets MARIADB_PID and MARIADB_PORT. A server that does not answer within LUMARIN_MARIADB_WAIT
# seconds (180) is stopped again before the call fails: nothing is left running on the folder.
# A quiet machine's server answers within a few seconds, and the wait ends then; one whose
# processors are all busy (a CI machine running four tests on two) has taken over a minute.
start_mariadb() {
  local datadir=$1 port=${2:-}
  mkdir -p "$datadir"
  local user_args=()
  if [ "$(id -u)" -eq 0 ]; then user_args=(--user=root); fi
  if [ ! -d "$datadir/data/mysql" ]; then
    mkdir -p "$datadir/tmp"
    mariadb-install-db --no-defaults --datadir="$datadir/data" --tmpdir="$datadir/tmp" "${user_args[@]}" \
      --auth-root-authentication-method=socket --skip-test-db >"$datadir/install.log" 2>&1 \
      || { say "Αποτυχία δημιουργίας βάσης (δείτε $datadir/install.log)"; return 1; }
  fi
  # A temp folder of its own: another server starting on this machine clears the leftover
  # temporary tables of its temp folder, which in a shared /tmp would be this one's live ones.
  mkdir -p "$datadir/tmp"
  local tries=1 try
  [ -n "$port" ] || tries=3
  for ((try = 1; try <= tries; try++)); do
    [ -n "${2:-}" ] || port=$(free_port)
    MARIADB_PORT=$port
    mariadbd --no-defaults --datadir="$datadir/data" --tmpdir="$datadir/tmp" --socket="$datadir/mysqld.sock" \
      --pid-file="$datadir/mysqld.pid" --port="$port" --bind-address=127.0.0.1 \
      --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
      --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
      --max-connections=500 "${user_args[@]}" >"$datadir/server.log" 2>&1 &
    MARIADB_PID=$!
    local deadline=$((SECONDS + ${LUMARIN_MARIADB_WAIT:-180}))
    while [ "$SECONDS" -lt "$deadline" ]; do
      if mariadb --no-defaults -S "$datadir/mysqld.sock" -u root -e 'SELECT 1' >/dev/null 2>&1; then
        return 0
      fi
      kill -0 "$MARIADB_PID" 2>/dev/null || break
      sleep 0.2
    done
    stop_mariadb
    # Only a port taken in the meantime is worth another try.
    grep -q 'Address already in use' "$datadir/server.log" 2>/dev/null || break
    if [ "$try" -lt "$tries" ]; then
      say "Η θύρα $port πιάστηκε από άλλο πρόγραμμα· δοκιμή με άλλη θύρα."
    fi
  done
  say "Ο διακομιστής MariaDB δεν ξεκίνησε (δείτε $datadir/server.log)"
  return 1
}

# stop_mariadb: stops the server start_mariadb started and waits until it has gone; one that
# has not ended LUMARIN_MARIADB_WAIT seconds (60) after being asked to is killed.
stop_mariadb() {
  [ -n "${MARIADB_PID:-}" ] || return 0
  kill "$MARIADB_PID" 2>/dev/null || true
  local deadline=$((SECONDS + ${LUMARIN_MARIADB_WAIT:-60}))
  while kill -0 "$MARIADB_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  kill -KILL "$MARIADB_PID" 2>/dev/null || true
  wait "$MARIADB_PID" 2>/dev/null || true
  MARIADB_PID=""
}

# start_cups DIR QUEUE: a private CUPS daemon for the printing tests with one queue, QUEUE, whose
# backend (cups-pdf) writes each job as a PDF file into DIR/out. Configuration, spool and logs
# live in DIR, and the daemon listens only on the socket DIR/cups.sock (clients name it in
# CUPS_SERVER). cups-pdf reads its settings from /etc/cups alone, so the daemon runs in a mount
# namespace of its own in which DIR/etc stands at /etc/cups: the machine's /etc/cups is never
# touched. Needs root (for the namespace, and the backend runs as root). Sets CUPS_PID; when the
# daemon or its queue cannot be had, sets CUPS_FAILURE to the reason and returns 1.
start_cups() {
  local dir=$1 queue=$2
  CUPS_PID="" CUPS_FAILURE=""
  [ "$(id -u)" -eq 0 ] || { CUPS_FAILURE="χρειάζονται δικαιώματα root"; return 1; }
  command -v cupsd >/dev/null && command -v lpadmin >/dev/null || { CUPS_FAILURE="λείπει το πακέτο cups"; return 1; }
  [ -x /usr/lib/cups/backend/cups-pdf ] || { CUPS_FAILURE="λείπει το πακέτο printer-driver-cups-pdf"; return 1; }
  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  [ -f "$ppd" ] || { CUPS_FAILURE="λείπει το $ppd"; return 1; }
  mkdir -p "$dir"/{etc,spool,cache,state,tmp,log,out,pdfspool}
  chmod 755 "$dir"
  # The filters run as the user lp.
  chgrp lp "$dir"/{spool,cache,tmp} && chmod 0710 "$dir/spool" && chmod 0770 "$dir"/{cache,tmp}
  chmod 1777 "$dir/out"
  printf '%s\n' "Listen $dir/cups.sock" "LogLevel info" "WebInterface No" "Browsing No" \
    "BrowseLocalProtocols none" "DefaultAuthType None" \
    "<Location />" "  Order allow,deny" "  Allow all" "</Location>" \
    "<Policy default>" "  <Limit All>" "    Order deny,allow" "  </Limit>" "</Policy>" \
    >"$dir/etc/cupsd.conf"
  printf '%s\n' "ServerRoot /etc/cups" "RequestRoot $dir/spool" "CacheDir $dir/cache" \
    "StateDir $dir/state" "TempDir $dir/tmp" "Printcap $dir/printcap" \
    "ErrorLog $dir/log/error_log" "AccessLog $dir/log/access_log" "PageLog $dir/log/page_log" \
    "Sandboxing Relaxed" >"$dir/etc/cups-files.conf"
  printf '%s\n' "Out $dir/out" "AnonDirName $dir/out" "Spool $dir/pdfspool" "Log $dir/log" \
    "Grp root" >"$dir/etc/cups-pdf.conf"
  unshare --mount --propagation private sh -c \
    'mount --bind "$1/etc" /etc/cups && exec cupsd -f -c /etc/cups/cupsd.conf -s /etc/cups/cups-files.conf' \
    sh "$dir" >"$dir/log/cupsd.out" 2>&1 &
  CUPS_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -S "$dir/cups.sock" ] && CUPS_SERVER=$dir/cups.sock lpstat -r >/dev/null 2>&1 && break
    if ! kill -0 "$CUPS_PID" 2>/dev/null; then
      CUPS_PID=""
      CUPS_FAILURE="ο cupsd δεν ξεκίνησε: $(tail -n 1 "$dir/log/cupsd.out")"
      return 1
    fi
    sleep 0.2
  done
  if ! CUPS_SERVER=$dir/cups.sock lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" >>"$dir/log/cupsd.out" 2>&1; then
    stop_cups
    CUPS_FAILURE="η ουρά $queue δεν δημιουργήθηκε (δείτε $dir/log/cupsd.out)"
    return 1
  fi
}

stop_cups() {
  [ -n "${CUPS_PID:-}" ] || return 0
  kill "$CUPS_PID" 2>/dev/null || true
  wait "$CUPS_PID" 2>/dev/null || true
  CUPS_PID=""
}

# wait_for_file FILE PID: up to 60 seconds (a machine whose processors are all busy) for FILE to
# hold something while the process PID runs.
wait_for_file() {
  local file=$1 pid=$2 i
  for i in $(seq 1 600); do
    [ -s "$file" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# with_x_screen WIDTHxHEIGHT COMMAND...: runs COMMAND on a virtual X screen of that size (Xvfb)
# of its own, DISPLAY set to it. Xvfb takes the first free display itself and says which
# (-displayfd), so runs that start at once never race for one display. Returns COMMAND's status;
# 77 where Xvfb is missing or does not start. Xvfb is ended when COMMAND is done. COMMAND may be a
# function of this file.
with_x_screen() {
  local size=$1; shift
  command -v Xvfb >/dev/null || { say "Λείπει το Xvfb."; return 77; }
  local dir display xvfb status=0
  dir=$(mktemp -d "${TMPDIR:-/tmp}/lumarin-x.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  wait_for_file "$dir/display" "$xvfb" || true
  display=$(cat "$dir/display" 2>/dev/null || true)
  if [ -z "$display" ]; then
    say "Το Xvfb δεν ξεκίνησε: $(tail -n 1 "$dir/xvfb.log")"
    status=77
  else
    DISPLAY=:$display "$@" || status=$?
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -rf "$dir"
  return "$status"
}

# with_window_manager WIDTHxHEIGHT COMMAND...: runs COMMAND on a virtual X screen of that size
# (with_x_screen) under a real window manager (openbox), as the program runs on a desk: the window
# manager frames each window with its title bar and borders. Qt draws on that screen (xcb).
# Returns COMMAND's status; 77 where Xvfb or openbox is missing or does not start. Both are ended
# when COMMAND is done.
with_window_manager() {
  local size=$1; shift
  command -v openbox >/dev/null || { say "Λείπει το openbox."; return 77; }
  with_x_screen "$size" under_openbox "$@"
}

# under_openbox COMMAND...: COMMAND under openbox on the X screen DISPLAY names, Qt on xcb.
under_openbox() {
  local dir wm status=0
  dir=$(mktemp -d "${TMPDIR:-/tmp}/lumarin-wm.XXXXXX")
  # openbox runs its start-up command once it manages the screen.
  openbox --sm-disable --startup "sh -c 'echo ready >$dir/ready'" >"$dir/openbox.log" 2>&1 &
  wm=$!
  if ! wait_for_file "$dir/ready" "$wm"; then
    say "Το openbox δεν ξεκίνησε: $(tail -n 1 "$dir/openbox.log")"
    status=77
  else
    QT_QPA_PLATFORM=xcb "$@" || status=$?
    # What the window manager said, for a run that failed under it.
    if [ "$status" -ne 0 ] && [ -s "$dir/openbox.log" ]; then
      say "Το openbox έγραψε:"
      tail -n 20 "$dir/openbox.log" >&2
    fi
  fi
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
  rm -rf "$dir"
  return "$status"
}

# start_test_server DATADIR: the tests' private server in DATADIR on a free loopback port, with
# the tests' two accounts (fresh passwords) and the LUMARIN_TEST_DB_* settings exported for the
# test programs. Every test makes a database of its own named lt_<process>_<n>_<id>
# (tests/support/TestDb.cpp), so the plain account has rights on that family alone.
start_test_server() {
  local datadir=$1 port
  start_mariadb "$datadir" || return 1
  port=$MARIADB_PORT
  local test_password admin_password
  test_password=$(random_password 24)
  ensure_app_user "$datadir" lumarin_test "$test_password" 'lt\_%'
  admin_password=$(random_password 24)
  ensure_admin_user "$datadir" lumarin_test_admin "$admin_password"
  export LUMARIN_TEST_DB_HOST=127.0.0.1
  export LUMARIN_TEST_DB_PORT=$port
  export LUMARIN_TEST_DB_USER=lumarin_test
  export LUMARIN_TEST_DB_PASSWORD=$test_password
  export LUMARIN_TEST_DB_ADMIN_USER=lumarin_test_admin
  export LUMARIN_TEST_DB_ADMIN_PASSWORD=$admin_password
  export LUMARIN_TEST_DB_SOCKET=$datadir/mysqld.sock
  export LUMARIN_SCHEMA=$LUMARIN_ROOT/db/schema.sql
}

# mariadb_sql SERVER SQL...: runs statements as the server's root over its socket. SERVER is
# the data folder of a private server (start_mariadb), or the socket itself (a hotel's server,
# whose root the operating system's root is).
mariadb_sql() {
  local socket=$1; shift
  [ -S "$socket" ] || socket=$socket/mysqld.sock
  mariadb --no-defaults -S "$socket" -u root "$@"
}

# A random password of letters and digits.
random_password() {
  /usr/bin/python3 -c 'import secrets,string,sys; a=string.ascii_letters+string.digits; print("".join(secrets.choice(a) for _ in range(int(sys.argv[1]))))' "${1:-20}"
}

# ensure_app_user SERVER USER PASSWORD DATABASE [HOST...]: the account the program connects
# with, from the hosts named (host names, addresses or masks such as '192.168.1.%'; loopback
# when none is), with rights on DATABASE alone (a LIKE pattern: 'lt\_%' names a family of
# databases, and an underscore of a single name is written '\_'). What the program needs there: its statements, the dump tool (SELECT, SHOW VIEW,
# TRIGGER, EVENT; LOCK TABLES), and the restore, which drops and re-creates the database and runs
# a dump in it (CREATE, DROP, ALTER, INDEX, LOCK TABLES, CREATE VIEW, routines). Nothing on other
# databases, no server-wide right and no right to grant: earlier grants are taken back first.
ensure_app_user() {
  local datadir=$1 user=$2 pass=$3 database=$4
  shift 4
  local hosts=("$@")
  [ ${#hosts[@]} -gt 0 ] || hosts=(127.0.0.1 localhost)
  local rights="SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, REFERENCES,
    CREATE TEMPORARY TABLES, LOCK TABLES, CREATE VIEW, SHOW VIEW, TRIGGER, EVENT,
    CREATE ROUTINE, ALTER ROUTINE, EXECUTE"
  local host
  # The statements reach the server on its standard input: the password is never an argument
  # that other users of the machine could read.
  for host in "${hosts[@]}"; do
    mariadb_sql "$datadir" <<SQL
CREATE USER IF NOT EXISTS '$user'@'$host' IDENTIFIED BY '$pass';
ALTER USER '$user'@'$host' IDENTIFIED BY '$pass';
REVOKE ALL PRIVILEGES, GRANT OPTION FROM '$user'@'$host';
GRANT $rights ON \`$database\`.* TO '$user'@'$host';
SQL
  done
  mariadb_sql "$datadir" -e 'FLUSH PRIVILEGES'
}

# ensure_admin_user DATADIR USER PASSWORD: an account with every right, for tests that play the
# database administrator (accounts of their own); on loopback only.
ensure_admin_user() {
  local datadir=$1 user=$2 pass=$3
  local host
  for host in 127.0.0.1 localhost; do
    mariadb_sql "$datadir" <<SQL
CREATE USER IF NOT EXISTS '$user'@'$host' IDENTIFIED BY '$pass';
ALTER USER '$user'@'$host' IDENTIFIED BY '$pass';
GRANT ALL PRIVILEGES ON *.* TO '$user'@'$host' WITH GRANT OPTION;
SQL
  done
}

# install_check BUILD_DIR SERVER PORT TMP: a hotel's installation, for real, against the
# private server (SERVER: its data folder, listening on 127.0.0.1:PORT). Installs the built
# program into a prefix in the empty folder TMP (which the caller removes) and validates its
# desktop entry; prepares the server with scripts/server-setup (after checking that it refuses
# hosts that are not one) and checks that the account it made has no right beyond its database
# and that its password reached no output; then sets up a workstation as the README says
# (Lumarin.install copied, a profile pointing at the server) and starts the installed program
# through its desktop entry with LUMARIN_START_CHECK: it must reach its main window, and a
# workstation without Lumarin.install must end with the error it shows.
install_check() {
  local build_dir=$1 server=$2 port=$3 tmp=$4
  say "Εγκατάσταση σε προσωρινό φάκελο και εκκίνηση του εγκατεστημένου προγράμματος"
  local prefix=$tmp/prefix files=$tmp/files db=lumarin_install
  cmake --install "$build_dir" --prefix "$prefix" >"$tmp/install.log" ||
    { cat "$tmp/install.log" >&2; return 1; }
  local desktop=$prefix/share/applications/lumarin.desktop
  desktop-file-validate "$desktop" || { say "Το $desktop δεν είναι έγκυρο."; return 1; }
  [ -f "$prefix/share/icons/hicolor/scalable/apps/lumarin.svg" ] || { say "Λείπει το εικονίδιο."; return 1; }
  local launcher
  launcher=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$desktop")
  [ "$launcher" = "$prefix/bin/lumarin-start" ] && [ -x "$launcher" ] ||
    { say "Η εντολή Exec του $desktop δεν δείχνει το εγκατεστημένο πρόγραμμα: «$launcher»."; return 1; }

  local bad
  for bad in "10.0.0.%' OR '1" "host name" ""; do
    if "$LUMARIN_ROOT/scripts/server-setup" --socket "$server/mysqld.sock" --database "$db" --out "$files" \
      -- "$bad" >"$tmp/bad.log" 2>&1 || [ -e "$files" ]; then
      say "Το scripts/server-setup δέχτηκε τους σταθμούς «$bad»."; return 1
    fi
  done
  # Set up first for the workstations of another network, then again for this machine alone: the
  # second run leaves the account on exactly the hosts it was given, and says which it removed.
  local setup_for hosts_now expected
  for setup_for in "10.9.8.%" 127.0.0.1; do
    "$LUMARIN_ROOT/scripts/server-setup" --socket "$server/mysqld.sock" --database "$db" --user "$db" \
      --out "$files" "$setup_for" >"$tmp/setup.log" 2>&1 || { cat "$tmp/setup.log" >&2; return 1; }
    hosts_now=$(mariadb_sql "$server" -N -r -e "SELECT Host FROM mysql.user WHERE User = '$db'" | sort)
    expected=$(printf "%s\n" "$setup_for" 127.0.0.1 localhost | sort -u)
    [ "$hosts_now" = "$expected" ] ||
      { say "Μετά το scripts/server-setup για «$setup_for» ο λογαριασμός έχει τους σταθμούς: $hosts_now"; return 1; }
  done
  grep -qF "'$db'@'10.9.8.%'" "$tmp/setup.log" ||
    { say "Το scripts/server-setup δεν είπε ποιον λογαριασμό αφαίρεσε:"; cat "$tmp/setup.log" >&2; return 1; }
  # Rights on its own database only: besides that, the bare right to log in.
  local grants
  grants=$(mariadb_sql "$server" -N -r -e "SHOW GRANTS FOR '$db'@'127.0.0.1'")
  grants=$(grep -v "^GRANT USAGE ON \*\.\* TO " <<<"$grants" | grep -vF "ON \`lumarin\\_install\`.* TO ") || true
  [ -z "$grants" ] || { say "Ο λογαριασμός έχει και άλλα δικαιώματα: $grants"; return 1; }
  # The password reached no log.
  if grep -qF -- "$(cat "$files/database-password.txt")" "$tmp/setup.log"; then
    say "Ο κωδικός εμφανίστηκε στην έξοδο του scripts/server-setup."; return 1
  fi

  # A workstation: the installation file copied, a profile pointing at the server, and a small
  # hotel in the database (a new one asks to restart first, to store its colours).
  local work=$tmp/home/Lumarin setup=$build_dir/lumarin_setup
  mkdir -p "$work"
  cp "$files/Lumarin.install" "$work/"
  LUMARIN_DB_PASSWORD=$(cat "$files/database-password.txt") "$setup" profile --dir "$work" --name Hotel \
    --host 127.0.0.1 --user "$db" --database "$db" &&
    LUMARIN_DB_PASSWORD=$(cat "$files/database-password.txt") "$setup" demo --host 127.0.0.1 --port "$port" \
      --user "$db" --database "$db" --rooms 4 --bookings 10 2>"$tmp/workstation.log" ||
    { say "Ο σταθμός εργασίας δεν στήθηκε:"; cat "$tmp/workstation.log" >&2; return 1; }

  local out status=0
  out=$(HOME=$tmp/home QT_QPA_PLATFORM=offscreen LUMARIN_START_CHECK=1 timeout 120 "$launcher" 2>&1) || status=$?
  [ "$status" -eq 0 ] && [[ $out == *"εμφανίστηκε"* ]] ||
    { say "Το εγκατεστημένο πρόγραμμα δεν έφτασε στο κύριο παράθυρο (κωδικός $status):"; say "$out"; return 1; }
  status=0
  out=$(HOME=$tmp/empty QT_QPA_PLATFORM=offscreen LUMARIN_START_CHECK=1 timeout 120 "$launcher" 2>&1) || status=$?
  [ "$status" -eq 3 ] && [[ $out == *"Lumarin.install"* ]] ||
    { say "Χωρίς Lumarin.install ο έλεγχος εκκίνησης έπρεπε να αποτύχει (κωδικός $status):"; say "$out"; return 1; }
  say "Η εγκατάσταση λειτουργεί: το εγκατεστημένο πρόγραμμα έφτασε στο κύριο παράθυρο."
}
