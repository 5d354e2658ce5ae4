#!/usr/bin/env bash
# Signs a Windows program or Windows Installer package in place with an Authenticode
# signature (SHA-256), so that Windows names Tallox as its publisher.
# Usage: sign.sh FILE CERTIFICATE.pem KEY.pem    (the certificate chain and its private key)
#        sign.sh FILE CERTIFICATE.p12            (a PKCS#12 file holding both)
# TALLOX_SIGN_PASSWORD: the password of the key or the PKCS#12 file, when it has one; it
#   goes to osslsigncode through a pipe, never on a command line or into a file.
# TALLOX_TIMESTAMP_URL: an RFC 3161 time-stamp server; its counter-signature keeps the
#   signature valid after the certificate expires. Without it the file is not time-stamped.
set -euo pipefail

if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 FILE CERTIFICATE.pem KEY.pem | $0 FILE CERTIFICATE.p12" >&2
  exit 2
fi
file=$1
for input in "$@"; do
  [ -f "$input" ] || { echo "sign.sh: no file $input" >&2; exit 1; }
done

if [ $# -eq 3 ]; then
  credentials=(-certs "$2" -key "$3")
else
  credentials=(-pkcs12 "$2")
fi
timestamp=()
if [ -n "${TALLOX_TIMESTAMP_URL:-}" ]; then
  timestamp=(-ts "$TALLOX_TIMESTAMP_URL")
fi

# Signed into a folder beside the file (osslsigncode writes no file that exists) and then
# renamed over it: a failed signing leaves the file as it was.
work=$(mktemp -d "$(dirname "$file")/.signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The password comes through standard input (/dev/stdin: osslsigncode 2.5, in Debian 12, knows
# no "-readpass -"); a key without one gets no -readpass, which fails on an empty input.
password=()
if [ -n "${TALLOX_SIGN_PASSWORD:-}" ]; then
  password=(-readpass /dev/stdin)
fi
if ! printf '%s' "${TALLOX_SIGN_PASSWORD:-}" |
  osslsigncode sign "${credentials[@]}" "${password[@]}" -h sha256 -n Tallox "${timestamp[@]}" \
    -in "$file" -out "$work/signed" >"$work/log" 2>&1; then
  cat "$work/log" >&2
  echo "sign.sh: signing $file failed" >&2
  exit 1
fi
chmod --reference="$file" "$work/signed"
mv -f "$work/signed" "$file"
echo "signed $file"
