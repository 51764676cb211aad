#!/bin/sh
# The README's picture of the square beside the level-up window, from the real binary in a window:
#   xvfb-run -a -s "-screen 0 540x960x24" tools/screenshot-cp-square.sh build docs/cp-square.png
# A short headless game makes a save, which is then given the money for a level-up (and a leave time
# ahead, so no welcome-back window comes first). The development server answers the cross-promotion
# requests four seconds late: while a request is out, a --screenshot run keeps to real time, so the
# click on "LEVEL UP" lands in the game it is meant for, and the square fades in beside the window with
# the sample video playing.
set -eu
build=${1:-build}
out=${2:-docs/cp-square.png}
port=18049
data=$(mktemp -d)
"$build/tunnelworks" --headless --data-dir "$data" --seed 7 --autoplay engaged --run-seconds 120 >/dev/null 2>&1
sed -i -e 's/"_allMoney":[0-9.]*/"_allMoney":90000/' -e 's/"_timeOfLeave":[0-9]*/"_timeOfLeave":99999999999/' \
  "$data/GDAnts"
"$build/tunnelworks-devserver" --port "$port" --delay 4 >/dev/null 2>&1 &
server=$!
trap 'kill $server; rm -rf "$data"' EXIT
sleep 1
"$build/tunnelworks" --data-dir "$data" --seed 7 --cp-host "http://127.0.0.1:$port" --run-seconds 14 \
  --screenshot "$out" >/dev/null 2>&1 &
game=$!
sleep 3
# The "LEVEL UP" button of the 540 x 960 window.
xdotool mousemove 467 37
sleep 0.3
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
wait $game
