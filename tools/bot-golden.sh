#!/usr/bin/env bash
# The bot's seeded runs kept as golden files: each run's progress report and its end save (wall-clock
# stamps blanked), so that a change meant to leave the game's behaviour alone can show that it does.
#   tools/bot-golden.sh record|check BINARY [RUN...]
# A run is POLICY-SECONDS (from a fresh save) or thirty-POLICY-SECONDS (from thirty-stages.GDAnts: every
# stage open at level 15). Without runs, the long set: a game hour of each policy, two of the engaged bot,
# half an hour of the engaged bot over thirty stages. tests/e2e/BotGoldenRunTest.cpp checks shorter ones.
# The runs take their HTTP answers in the frame after each request, so they repeat however busy the
# machine is.
set -euo pipefail
mode=$1 binary=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
golden=$root/tests/e2e/golden
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(idle-3600 casual-3600 engaged-3600 engaged-7200 thirty-engaged-1800)

blank_stamps() {
  sed -E 's/"(_timeOfLeave|_timeLastShowAds|TimeStartGameInTotalSeconds|InstallTrackingEvents_firstGameTime_totalSeconds|LastTimeOfWindowOpening_seconds)":[0-9]+/"\1":0/g'
}

play() {  # run, output folder
  local run=$1 out=$2 data
  local kind=${run#thirty-} policy seconds
  policy=${kind%-*} seconds=${kind##*-}
  data=$(mktemp -d)
  [ "$kind" = "$run" ] || cp "$golden/thirty-stages.GDAnts" "$data/GDAnts"
  "$binary" --headless --assets "$root/assets" --data-dir "$data" --ab-host http://127.0.0.1:1 \
    --cp-host http://127.0.0.1:1 --rc-host http://127.0.0.1:1 --autoplay "$policy" --seed 1 \
    --run-seconds "$seconds" --report "$out/$run.csv" >"$out/$run.log" 2>&1
  blank_stamps <"$data/GDAnts" >"$out/$run.save"
  rm -rf "$data"
}

status=0
out=$(mktemp -d)
for run in "${runs[@]}"; do
  start=$(date +%s.%N)
  play "$run" "$out"
  took=$(echo "$(date +%s.%N) - $start" | bc)
  if [ "$mode" = record ]; then
    cp "$out/$run.csv" "$out/$run.save" "$golden/"
    echo "$run: recorded (${took} s)"
  elif cmp -s "$out/$run.csv" "$golden/$run.csv" && cmp -s "$out/$run.save" "$golden/$run.save"; then
    echo "$run: same report and save (${took} s)"
  else
    echo "$run: DIFFERS from the golden files (see $out)"
    status=1
  fi
done
[ $status -ne 0 ] || rm -rf "$out"
exit $status
