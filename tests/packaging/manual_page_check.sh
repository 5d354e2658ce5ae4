#!/usr/bin/env bash
# Fails when tallox-convert's --help names an option that its manual page does not.
# Usage: manual_page_check.sh <path of tallox-convert> <tallox-convert.1>
set -euo pipefail

usage=$("$1" --help)
# In roff a hyphen that must print as one is written \-.
page=$(sed 's/\\-/-/g' "$2")

missing=()
for option in $(grep -oE -- '--[a-z0-9][a-z0-9-]*' <<<"$usage" | sort -u); do
  grep -qE -- "${option}([^a-z0-9-]|$)" <<<"$page" || missing+=("$option")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "the manual page $2 does not name: ${missing[*]}"
  exit 1
fi
