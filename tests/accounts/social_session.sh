#!/usr/bin/env bash
# The profile, leaderboard, friends, picture picker and an online table's seat photo in a
# real window (offscreen), against a majlis-backend and a majlis-roomd started here on
# loopback: a first launch in English that registers, uploads a picture and photographs
# each screen, then a second launch in Arabic that logs in again and finds the picture.
#   social_session.sh MAJLIS BACKEND ROOMD SCRIPTS_DIR OUT_DIR
set -euo pipefail
majlis=$1 backend=$2 roomd=$3 scripts=$4 out=$5

rm -rf "$out"
mkdir -p "$out/data/majlis" "$out/pictures"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done; }
trap cleanup EXIT INT TERM

# Starts a server on a free port in this shell (so that cleanup stops it) and waits for the
# port it reports. A server outlives no session: it is stopped after 15 minutes at the latest,
# even when this script is killed.
start() {
  local log=$1; shift
  timeout 900 "$@" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 200); do
    grep -qE 'listening 127\.0\.0\.1:[0-9]+' "$log" && return 0
    sleep 0.05
  done
  echo "server did not start: $*" >&2; cat "$log" >&2; return 1
}
port_of() { grep -oE 'listening 127\.0\.0\.1:[0-9]+' "$1" | grep -oE '[0-9]+$'; }
echo '{"password_ops": 1, "password_mem_kib": 8}' >"$out/backend.json"
start "$out/backend.log" "$backend" --bind 127.0.0.1 --port 0 \
  --db "$out/backend.sqlite" --config "$out/backend.json"
start "$out/roomd.log" "$roomd" --bind 127.0.0.1 --port 0
backend_port=$(port_of "$out/backend.log")
room_port=$(port_of "$out/roomd.log")
api="http://127.0.0.1:$backend_port"

# Two players already on the leaderboard, one of them with more league points than anyone.
for who in "Omar:omar@example.org:900" "Sara:sara@example.org:400"; do
  IFS=: read -r name email points <<<"$who"
  curl -sf -o /dev/null -d "name=$name" -d "email=$email" -d "password=secret-42" "$api/api/registerAccount"
  token=$(curl -sf -d "email=$email" -d "password=secret-42" "$api/api/authenticateAccount" |
    grep -oE '"access_token": *"[^"]+"' | sed -E 's/.*"([^"]+)"$/\1/')
  curl -sf -o /dev/null -H "Authorization: Bearer $token" -d "name=$name" -d "email=$email" \
    -d money=4000 -d jewelery=0 -d totalMoney=4000 -d products= -d "league_points=$points" \
    -d winCount=3 -d loseCount=1 -d withdrawCount=0 -d vipExpirayDate= -d fcm_token= \
    "$api/api/updateProfileInfo"
done

# A picture in the data directory, where the gallery looks, and one that is no picture.
cp "$MAJLIS_ASSETS/tables/table_3.png" "$out/data/majlis/holiday.png"
echo "not a picture" >"$out/data/majlis/notes.png"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$out/data" XDG_PICTURES_DIR="$out/pictures"
export MAJLIS_BACKEND_URL="$api" MAJLIS_ROOM_SERVER="ws://127.0.0.1:$room_port"
cd "$out"
for session in social_en social_ar; do
  if ! "$majlis" --seed 7 --script "$scripts/$session.txt" >"$session.out" 2>&1; then
    echo "majlis failed in $session:" >&2; tail -20 "$session.out" >&2; exit 1
  fi
done
for shot in profile_en picker_en uploaded_en refused_en leaderboard_en other_en friends_en \
            seat_en profile_ar picker_ar statistics_ar leaderboard_ar friends_ar seat_ar; do
  [ -s "$out/$shot.png" ] || { echo "no screenshot $shot.png" >&2; exit 1; }
done
