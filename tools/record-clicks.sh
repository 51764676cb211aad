#!/bin/sh
# Records a window session of the game in which the given clicks are made through the X server (xdotool),
# one second apart, for screenshots and bug reports. Positions are window pixels, "x y":
#   tools/record-clicks.sh OUT.twreplay "52 427" "270 610"
# Run it under a display (xvfb-run -a -s "-screen 0 1280x1024x24" tools/record-clicks.sh ...). The game
# starts from a fresh data folder with seed 7 and region US, offline, and quits a second after the last
# click; `build/tunnelworks --replay OUT.twreplay --screenshot PNG` then draws its last frame.
set -eu
out=${1:?the replay file to write}
shift
game=$(dirname "$0")/../build/tunnelworks
offline=http://127.0.0.1:9
"$game" --data-dir "$(mktemp -d)" --seed 7 --region US --ab-host $offline --cp-host $offline --rc-host $offline \
  --record "$out" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --onlyvisible --name "Tunnel Works" >/dev/null
sleep 2  # the boot scene hands over to the game scene
for at in "$@"; do
  # shellcheck disable=SC2086 # "x y" are two arguments
  xdotool mousemove --window "$(xdotool search --onlyvisible --name 'Tunnel Works')" $at click 1
  sleep 1
done
kill "$pid"
wait "$pid"
