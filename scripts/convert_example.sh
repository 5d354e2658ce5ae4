#!/usr/bin/env bash
# Converts the bundled example (examples/posteringer.csv with its balance files) with
# the given tallox-convert into the given SIE file.
# Usage: convert_example.sh <path of tallox-convert> <output.se>
set -euo pipefail
examples="$(dirname "$0")/../examples"
# The example's roles as they would be picked in the window: left to detection, the
# account-name column would be taken for the posting text and no account would get a name.
"$1" "$examples/posteringer.csv" --header yes \
  --account-col 0 --name-col 1 --date-col 2 --amount-col 3 --text-col 4 --voucher-col 5 \
  --balances "$examples/saldo.csv" --opening-balances "$examples/ib.csv" \
  --org-number 12345678 --company-name "Bager Hansen ApS" --output "$2"
