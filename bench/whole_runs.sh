#!/usr/bin/env bash
# Whole runs of tallox-convert as a user meets them, beside Python's csv module
# splitting the same file.
#
#   bash bench/whole_runs.sh BUILD_DIR [POSTINGS] [PAIRS]
#
# Writes a postings file of POSTINGS postings (1000000) with BUILD_DIR/bench/make_postings,
# then runs PAIRS pairs (15) in alternating order, Python's split then tallox-convert,
# so every run starts cold after the other program; then PAIRS runs of tallox-convert
# alone, back to back. Prints the medians of wall-clock time and the ratio.
# Set PYTHON to choose the interpreter (python3); TMPDIR chooses where the files go.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: bash bench/whole_runs.sh BUILD_DIR [POSTINGS] [PAIRS]" >&2
  exit 2
fi
build=$1
postings=${2:-1000000}
pairs=${3:-15}
convert=$build/cli/tallox-convert
make_postings=$build/bench/make_postings
for program in "$convert" "$make_postings"; do
  if [ ! -x "$program" ]; then
    echo "missing $program; build the targets tallox-convert and make_postings" >&2
    exit 2
  fi
done
# The interpreter itself, not a launcher in front of it (pyenv's shims are shell scripts).
python=$("${PYTHON:-python3}" -c 'import sys; print(sys.executable)')

work=$(mktemp -d "${TMPDIR:-/tmp}/tallox-whole-runs.XXXXXX")
trap 'rm -rf "$work"' EXIT
csv=$work/postings.csv
"$make_postings" "$postings" "$csv"

split_script='
import csv, sys
with open(sys.argv[1], encoding="latin-1", newline="") as f:
    for row in csv.reader(f, delimiter=";"):
        pass
'

# Runs the command and appends its wall-clock seconds to the file named first.
timed() {
  local out=$1
  shift
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  local end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.4f\n", $2 - $1 }' >>"$out"
}

median() {
  sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "file: $postings postings, $(stat -c %s "$csv") bytes; $pairs pairs; load: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((i = 0; i < pairs; i++)); do
  timed "$work/python" "$python" -c "$split_script" "$csv"
  timed "$work/convert" "$convert" "$csv" --output "$work/postings.se"
done
for ((i = 0; i < pairs; i++)); do
  timed "$work/alone" "$convert" "$csv" --output "$work/postings.se"
done

convert_median=$(median "$work/convert")
python_median=$(median "$work/python")
alone_median=$(median "$work/alone")
echo "tallox-convert, alternating with Python: median $convert_median s"
echo "Python csv split, alternating:           median $python_median s"
echo "ratio: tallox-convert $(awk -v p="$python_median" -v c="$convert_median" 'BEGIN { printf "%.1f", p / c }') x faster"
echo "tallox-convert alone, back to back:      median $alone_median s"
echo "load afterwards: $(cut -d' ' -f1-3 /proc/loadavg)"
