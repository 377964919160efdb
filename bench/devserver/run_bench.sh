#!/usr/bin/env bash
# Throughput and median latency of the devserver's hottest calls on loopback, against the large seed
# (one open meeting with 20,000 attendees): reading an attendee page and toggling attendance.
# Not a test: it prints figures and changes nothing outside a temporary folder.
#
# usage: bench/devserver/run_bench.sh [path/to/rollvane_devserver] [seconds per run] [connections]
set -euo pipefail

bin=${1:-${ROLLVANE_DEVSERVER:-build/bin/rollvane_devserver}}
seconds=${2:-10}
connections=${3:-8}
command -v wrk >/dev/null || { echo "wrk is missing: run scripts/bootstrap" >&2; exit 1; }
[ -x "$bin" ] || { echo "no devserver at $bin (pass its path as the first argument)" >&2; exit 1; }

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

password=bench-$RANDOM-$RANDOM
"$bin" --data "$work/bench.db" --seed large --demo-password "$password" --port 0 --access-ttl 3600 \
  >"$work/out.log" 2>"$work/err.log" &
server_pid=$!
for _ in $(seq 1 240); do
  grep -q '^Listening on ' "$work/out.log" 2>/dev/null && break
  sleep 0.25
done
base=$(sed -n 's/^Listening on \(http:\/\/[^ ]*\).*/\1/p' "$work/out.log" | head -n1)
[ -n "$base" ] || { echo "devserver did not start:" >&2; cat "$work/err.log" >&2; exit 1; }

json() { python3 -c "import json,sys; d=json.load(sys.stdin); print($1)"; }
token=$(curl -fsS -X POST "$base/api/auth/login" -H 'Content-Type: application/json' \
  -d "{\"identifier\":\"superadmin\",\"password\":\"$password\"}" | json 'd["data"]["accessToken"]')
auth="Authorization: Bearer $token"
meeting=$(curl -fsS -H "$auth" "$base/api/meetings?page=1&limit=5&search=National%20Delegates%20Rally&status=" \
  | json 'd["data"][0]["id"]')
first=$(curl -fsS -H "$auth" "$base/api/attendees/meeting/$meeting?page=1&limit=1&search&attendanceStatus=all" \
  | json 'd["data"][0]["id"]')
registered=$(curl -fsS -H "$auth" "$base/api/attendees/meeting/$meeting?page=1&limit=1&search&attendanceStatus=all" \
  | json 'd["meta"]["registeredTotal"]')

cat >"$work/toggle.lua" <<LUA
-- Spread the toggles over the whole meeting, as many clerks at many desks would.
request = function()
  local id = math.random($first, $first + $registered - 1)
  return wrk.format("PATCH", "/api/attendees/" .. id .. "/toggle-attendance")
end
LUA

run() {  # name, then wrk arguments
  local name=$1; shift
  local out
  local threads=$(( connections < 2 ? 1 : 2 ))
  out=$(wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency -H "$auth" "$@")
  local rps median errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  median=$(awk '$1 == "50%" {print $2}' <<<"$out")
  errors=$(grep -E 'Non-2xx|Socket errors' <<<"$out" | tr '\n' ' ' || true)
  printf '%-34s %10s req/s   median %8s   %s\n' "$name" "$rps" "$median" "$errors"
}

echo "devserver: $bin, meeting $meeting with $registered attendees, $connections connections, ${seconds}s per run"
run "attendee page 1 (10 rows)" "$base/api/attendees/meeting/$meeting?page=1&limit=10&search&attendanceStatus=all"
run "attendee page 1500 (10 rows)" "$base/api/attendees/meeting/$meeting?page=1500&limit=10&search&attendanceStatus=all"
run "attendee search \"mary\" (10 rows)" "$base/api/attendees/meeting/$meeting?page=1&limit=10&search=mary&attendanceStatus=all"
run "toggle attendance" -s "$work/toggle.lua" "$base"
