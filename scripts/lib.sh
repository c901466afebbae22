# Shared set-up for scripts/run and scripts/test: Debian packages, the build, and a private
# MariaDB server on loopback. Sourced, not run.

LUMARIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Every Debian package the build, the program and the tests need.
LUMARIN_PACKAGES=(
  cmake g++ ninja-build ccache pkg-config lld
  qt6-base-dev libqt6sql6-mysql libqt6opengl6-dev
  libmariadb-dev mariadb-server mariadb-client
  libssl-dev libcurl4-openssl-dev libfreexl-dev libqrcodegencpp-dev
  libgtest-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core poppler-utils adwaita-icon-theme
  python3-aiosmtpd python3-xlrd openssl zbar-tools
  cups printer-driver-cups-pdf
)

# Extra CMake settings of build_project; none for the plain build.
LUMARIN_CMAKE_ARGS=()

# Parallel jobs of the build and the tests: LUMARIN_JOBS, or every processor.
lumarin_jobs() { echo "${LUMARIN_JOBS:-$(nproc)}"; }

say() { printf '%s\n' "$*" >&2; }

ensure_packages() {
  local missing=()
  local p
  for p in "${LUMARIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "Εγκατάσταση πακέτων: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# build DIR [TARGET...]: configures the build folder and builds the named targets (every target
# when none is named). Further CMake settings of the configuration come from the array
# LUMARIN_CMAKE_ARGS (the sanitizer build's flags).
build_project() {
  local dir=$1; shift
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths below the checkout hash as relative: a second checkout reuses the cache.
    export CCACHE_BASEDIR="$LUMARIN_ROOT" CCACHE_NOHASHDIR=1
    # The precompiled headers (cmake/BuildSpeed.cmake): without this sloppiness the cache
    # refuses every file compiled with one.
    export CCACHE_SLOPPINESS=pch_defines,time_macros
  fi
  cmake -S "$LUMARIN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    "${LUMARIN_CMAKE_ARGS[@]}" >/dev/null
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  cmake --build "$dir" -j"$(lumarin_jobs)" "${targets[@]}"
}

# A port on 127.0.0.1 that nobody listens on.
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

# start_mariadb DATADIR PORT: starts (creating on first use) a private server that listens on
# 127.0.0.1:PORT and on DATADIR/mysqld.sock. Sets MARIADB_PID.
start_mariadb() {
  local datadir=$1 port=$2
  mkdir -p "$datadir"
  local user_args=()
  [ "$(id -u)" -eq 0 ] && user_args=(--user=root)
  if [ ! -d "$datadir/data/mysql" ]; then
    mkdir -p "$datadir/tmp"
    mariadb-install-db --no-defaults --datadir="$datadir/data" --tmpdir="$datadir/tmp" "${user_args[@]}" \
      --auth-root-authentication-method=socket --skip-test-db >"$datadir/install.log" 2>&1 \
      || { say "Αποτυχία δημιουργίας βάσης (δείτε $datadir/install.log)"; return 1; }
  fi
  # A temp folder of its own: another server starting on this machine clears the leftover
  # temporary tables of its temp folder, which in a shared /tmp would be this one's live ones.
  mkdir -p "$datadir/tmp"
  mariadbd --no-defaults --datadir="$datadir/data" --tmpdir="$datadir/tmp" --socket="$datadir/mysqld.sock" \
    --pid-file="$datadir/mysqld.pid" --port="$port" --bind-address=127.0.0.1 \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci \
    --innodb-buffer-pool-size=256M --innodb-flush-log-at-trx-commit=2 --skip-log-bin \
    --max-connections=500 "${user_args[@]}" >"$datadir/server.log" 2>&1 &
  MARIADB_PID=$!
  local i
  for i in $(seq 1 100); do
    if mariadb --no-defaults -S "$datadir/mysqld.sock" -u root -e 'SELECT 1' >/dev/null 2>&1; then
      return 0
    fi
    kill -0 "$MARIADB_PID" 2>/dev/null || break
    sleep 0.2
  done
  say "Ο διακομιστής MariaDB δεν ξεκίνησε (δείτε $datadir/server.log)"
  return 1
}

stop_mariadb() {
  [ -n "${MARIADB_PID:-}" ] || return 0
  kill "$MARIADB_PID" 2>/dev/null || true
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

# mariadb_sql DATADIR SQL...: runs statements as the server's root over its socket.
mariadb_sql() {
  local datadir=$1; shift
  mariadb --no-defaults -S "$datadir/mysqld.sock" -u root "$@"
}

# A random password of letters and digits.
random_password() {
  /usr/bin/python3 -c 'import secrets,string,sys; a=string.ascii_letters+string.digits; print("".join(secrets.choice(a) for _ in range(int(sys.argv[1]))))' "${1:-20}"
}

# ensure_app_user DATADIR USER PASSWORD DATABASE: the account the program connects with, on
# loopback only, with rights on DATABASE alone (a LIKE pattern such as 'lt\_%' names a family of
# databases). What the program needs there: its statements, the dump tool (SELECT, SHOW VIEW,
# TRIGGER, EVENT; LOCK TABLES), and the restore, which drops and re-creates the database and runs
# a dump in it (CREATE, DROP, ALTER, INDEX, LOCK TABLES, CREATE VIEW, routines). Nothing on other
# databases, no server-wide right and no right to grant: earlier grants are taken back first.
ensure_app_user() {
  local datadir=$1 user=$2 pass=$3 database=$4
  local rights="SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, ALTER, INDEX, REFERENCES,
    CREATE TEMPORARY TABLES, LOCK TABLES, CREATE VIEW, SHOW VIEW, TRIGGER, EVENT,
    CREATE ROUTINE, ALTER ROUTINE, EXECUTE"
  local host
  for host in 127.0.0.1 localhost; do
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
