#!/usr/bin/env bash
# Starts or stops the PostgreSQL server the archive tests run against: Debian's binaries, a new
# cluster in the folder given, listening on a Unix socket there only (no TCP port). PostgreSQL
# refuses to run as root, so under root (CI) the server runs as the unprivileged user nobody.
#   pgserver.sh start DIR   cluster in DIR/data, socket in DIR, superuser "kapstat_admin"
#   pgserver.sh stop DIR    stops it and removes DIR
set -euo pipefail
action="$1"
dir="$2"
bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
[ -x "$bin/initdb" ] || { echo "PostgreSQL server not installed (apt-get install postgresql)" >&2; exit 1; }

as_server() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"
  else
    "$@"
  fi
}

# The server outlives this script: it must not keep a file of its caller open (a build lock
# held by flock stays locked while any process holds it).
close_inherited_files() {
  local fd
  for fd in $(ls /proc/$$/fd); do
    [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null
  done
  return 0
}

case "$action" in
start)
  close_inherited_files
  # A server left from a run that was killed goes first.
  [ -f "$dir/data/postmaster.pid" ] && as_server "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && chown nobody:nogroup "$dir"
  chmod 755 "$dir"
  as_server "$bin/initdb" -D "$dir/data" -U kapstat_admin --auth-local=trust --auth-host=reject \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  # Password checks for every role but the administrator, as a team's server has them.
  cat >"$dir/data/pg_hba.conf" <<'HBA'
local all kapstat_admin trust
local all all scram-sha-256
HBA
  as_server "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=40" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
