#!/usr/bin/env bash
# Beside bench_remessa: the database alone delivering the batch's rows
# (sqlite3 / psql running the same statement to /dev/null) and dd writing
# the same number of bytes into the same kind of folder.
#   RH_BENCH_SERVIDORES  as for bench_remessa (default 100000)
#   RH_BENCH_SQLITE      SQLite file (default /tmp/rh-bench-remessa-<N>.db)
#   RH_BENCH_PG          libpq settings "host=... port=... user=..." (database rh_bench_remessa_<N>)
#   RH_BENCH_BYTES       bytes of the files bench_remessa wrote (default 225,500,000)
set -euo pipefail
export LC_ALL=C
n="${RH_BENCH_SERVIDORES:-100000}"
sql=$(cat /tmp/rh-bench-remessa.sql)
arquivo="${RH_BENCH_SQLITE:-/tmp/rh-bench-remessa-$n.db}"
bytes="${RH_BENCH_BYTES:-225500000}"

# shellcheck source=medir.sh
source "$(dirname "$0")/medir.sh"

if [[ -f "$arquivo" ]]; then
    medir "sqlite3, linhas da remessa" sqlite3 "$arquivo" "$sql"
fi
if [[ -n "${RH_BENCH_PG:-}" ]]; then
    medir "psql, linhas da remessa" psql "$RH_BENCH_PG dbname=rh_bench_remessa_$n" -X -q -A -t -c "$sql"
fi
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
medir "dd, $bytes bytes" dd if=/dev/zero of="$pasta/arquivo" bs=1M count=$(( (bytes + 1048575) / 1048576 )) status=none
