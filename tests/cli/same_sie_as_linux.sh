#!/usr/bin/env bash
# Converts the same postings files with the Linux and the Windows tallox-convert and
# checks that both end with the same exit code and write byte-identical SIE files; and,
# when told where both tallox-preview programs are, the same for the import window.
# The files: generated postings in several layouts (heading or none, quoted fields, TAB
# and "," separators, yyyy-mm-dd dates, Danish letters in names and texts), the example
# with its balance files, and the test fixtures as they are.
# Usage: same_sie_as_linux.sh LINUX_CONVERT WINDOWS_CONVERT MAKE_POSTINGS WORK_FOLDER SOURCE_FOLDER EMULATOR...
set -euo pipefail
linux=$1 windows=$2 make_postings=$3 work=$4 source=$5
shift 5
emulator=("$@")
# Wine reads the arguments as UTF-8; the text tools below read the files as bytes.
export LC_ALL=C.UTF-8

rm -rf "$work"
mkdir -p "$work/postings" "$work/linux" "$work/windows"
cd "$work"
"${emulator[@]}" "$make_postings" 2000 postings/generated.csv

# Fields of the generated file, each in quotes, joined by the separator; CR LF endings.
quoted() {
  LC_ALL=C sed 's/\r$//' postings/generated.csv |
    LC_ALL=C awk -F';' -v OFS="$1" -v ORS='\r\n' '{ for (i = 1; i <= NF; i++) $i = "\"" $i "\""; print }'
}
tail -n +2 postings/generated.csv >postings/generated_without_heading.csv
LC_ALL=C tr ';' '\t' <postings/generated.csv >postings/generated_tab_separated.csv
quoted ';' >postings/generated_quoted.csv
quoted ',' >postings/generated_quoted_comma_separated.csv
# dd-mm-yyyy becomes yyyy-mm-dd.
LC_ALL=C awk -F';' -v OFS=';' 'NR > 1 { split($3, d, "-"); $3 = d[3] "-" d[2] "-" d[1] } { print }' \
  postings/generated.csv >postings/generated_iso_dates.csv
# A name with Danish letters, given on the command line.
cp postings/generated.csv "postings/Bogføring æøå.csv"
cp "$source"/tests/data/*.csv "$source"/tests/data/cli/*.csv "$source"/tests/data/encodings/*.csv postings/

failures=0
# Both converters on one postings file, with the options after it.
compare() {
  local name=$1
  shift
  local linux_code=0 windows_code=0
  "$linux" "$@" --today 20261201 --output "linux/$name.se" >/dev/null 2>&1 || linux_code=$?
  "${emulator[@]}" "$windows" "$@" --today 20261201 --output "windows/$name.se" >/dev/null 2>&1 || windows_code=$?
  if [ "$linux_code" != "$windows_code" ]; then
    echo "$name: Linux exits $linux_code, Windows $windows_code"
    failures=$((failures + 1))
  elif [ -e "linux/$name.se" ] || [ -e "windows/$name.se" ]; then
    if ! cmp "linux/$name.se" "windows/$name.se"; then
      failures=$((failures + 1))
    fi
  fi
}

for file in postings/*.csv; do
  compare "$(basename "$file" .csv)" "$file"
done
cp "$source"/examples/*.csv .
compare example_with_balances posteringer.csv --header yes --account-col 0 --name-col 1 --date-col 2 \
  --amount-col 3 --text-col 4 --voucher-col 5 --balances saldo.csv --opening-balances ib.csv \
  --org-number 12345678 --company-name "Bager Hansen ApS"
compare generated_in_pc8 postings/generated.csv --charset pc8

# Given TALLOX_LINUX_PREVIEW and TALLOX_WINDOWS_PREVIEW, the import window too: each
# tallox-preview, pressed through with "Find Felt typer", writes the SIE file beside its
# copy of every generated file.
previews=0
if [ -n "${TALLOX_LINUX_PREVIEW:-}" ] && [ -n "${TALLOX_WINDOWS_PREVIEW:-}" ]; then
  mkdir -p preview/linux preview/windows
  for file in postings/generated*.csv; do
    name=$(basename "$file" .csv)
    cp "$file" preview/linux/
    cp "$file" preview/windows/
    QT_QPA_PLATFORM=offscreen "$TALLOX_LINUX_PREVIEW" "preview/linux/$name.csv" --accept --find-roles \
      >/dev/null 2>&1 || true
    "${emulator[@]}" "$TALLOX_WINDOWS_PREVIEW" "preview/windows/$name.csv" --accept --find-roles >/dev/null 2>&1 || true
    if [ ! -e "preview/linux/$name.se" ] || ! cmp "preview/linux/$name.se" "preview/windows/$name.se"; then
      echo "$name: the import windows' SIE files differ, or Linux wrote none"
      failures=$((failures + 1))
    fi
    previews=$((previews + 1))
  done
fi

written=$(find linux -name '*.se' | wc -l)
echo "$written SIE files of tallox-convert and $previews of tallox-preview compared, $failures differences"
[ "$failures" -eq 0 ] && [ "$written" -ge 8 ]
