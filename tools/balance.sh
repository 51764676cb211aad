#!/usr/bin/env bash
# The balance report: the bot policies play side by side for SPAN game seconds, each from a fresh save
# with the same seed; then gnuplot draws their progress and a Markdown table sums it up.
#   tools/balance.sh BINARY OUTDIR SPAN SEED POLICY...
# Writes OUTDIR/POLICY.csv (the --report of each run), OUTDIR/balance.png and OUTDIR/balance.md.
set -euo pipefail
binary=$1 out=$2 span=$3 seed=$4
shift 4
policies=("$@")
mkdir -p "$out"
assets=$(cd "$(dirname "$0")/../assets" && pwd)

start=$(date +%s)
pids=()
for p in "${policies[@]}"; do
  data=$(mktemp -d)
  # No A/B host answers: every run plays on the built-in document. Each run's own real time is kept, so
  # that the table names the policy that holds the report up.
  (
    begin=$(date +%s)
    status=0
    "$binary" --headless --assets "$assets" --data-dir "$data" --ab-host http://127.0.0.1:1 --autoplay "$p" \
      --seed "$seed" --run-seconds "$span" --report "$out/$p.csv" >"$out/$p.log" 2>&1 || status=$?
    echo $(( $(date +%s) - begin )) >"$out/$p.seconds"
    exit $status
  ) &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
took=$(( $(date +%s) - start ))
[ $status -eq 0 ] || { echo "balance: a run failed; see $out/*.log" >&2; exit 1; }

# Hours on the x axis; one line per policy in each panel.
plot_lines() {  # column, then the title of the y axis
  local sep="" cmd=""
  for p in "${policies[@]}"; do
    cmd+="$sep'$out/$p.csv' using (\$1/3600):$1 with lines lw 2 title '$p'"
    sep=", "
  done
  echo "$cmd"
}
gnuplot <<GNUPLOT
set terminal pngcairo size 1000,1200 font ",11"
set output "$out/balance.png"
set datafile separator ","
set key top left
set grid
set multiplot layout 3,1 title "Tunnel Works balance: ${policies[*]}, seed $seed, $(awk -v s="$span" 'BEGIN{printf "%g", s/3600}') game hours"
set logscale y
set format y "10^{%L}"
set ylabel "lifetime money (log)"
plot $(plot_lines 3)
unset logscale y
set format y "%g"
set ylabel "game level"
plot $(plot_lines 4)
set key bottom right
set ylabel "open stages"
set xlabel "game hours"
plot $(plot_lines 5)
unset multiplot
GNUPLOT

# The table: first game time at which 2, 5, 10, 20 and 30 stages are open; income in the last game hour
# (per hour, when the span is shorter);
# the longest stretch of game time without a level-up (the start and the end count as edges).
{
  echo "| policy | stage 2 | stage 5 | stage 10 | stage 20 | stage 30 | income per hour at the end | longest without a level-up |"
  echo "|---|---|---|---|---|---|---|---|"
  for p in "${policies[@]}"; do
    awk -F, -v name="$p" '
      function hm(s) { return s < 0 ? "never" : sprintf("%dh %02dm", int(s / 3600), int((s % 3600) / 60)) }
      NR == 1 { split("2 5 10 20 30", want, " "); for (i = 1; i <= 5; ++i) at[i] = -1; level = 1; next }
      {
        t = $1; for (i = 1; i <= 5; ++i) if (at[i] < 0 && $5 >= want[i]) at[i] = t
        income[NR] = $8; last = NR
        if ($4 != level) { if (t - since > gap) gap = t - since; since = t; level = $4 }
        end = t
      }
      END {
        if (end - since > gap) gap = end - since
        sum = 0; n = 0; for (r = last; r > last - 60 && r > 1; --r) { sum += income[r]; ++n }
        if (n > 0) sum = sum * 60 / n  # a span shorter than an hour: its rate per hour
        printf "| %s | %s | %s | %s | %s | %s | %.3g | %s |\n", name, hm(at[1]), hm(at[2]), hm(at[3]), hm(at[4]), hm(at[5]), sum, hm(gap)
      }' "$out/$p.csv"
  done
  echo
  each=""
  for p in "${policies[@]}"; do each+="${each:+, }$p $(cat "$out/$p.seconds") s"; done
  echo "Seed $seed, $span game seconds per policy, run side by side in ${took} s of real time ($each)."
} >"$out/balance.md"
cat "$out/balance.md"
echo "balance: $out/balance.png and $out/balance.md"
