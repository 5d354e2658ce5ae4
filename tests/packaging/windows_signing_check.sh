#!/usr/bin/env bash
# Signs a small Windows program and a Tallox installer package with packaging/windows/sign.sh,
# using throwaway self-signed code-signing certificates (a PEM pair with and without a password
# on the key, and a PKCS#12 file), and checks the signatures with osslsigncode against the
# signer's certificate: they verify, a changed byte or another certificate makes them fail, and
# a failed signing leaves the file as it was.
# Usage: windows_signing_check.sh
# Exits 77 (a skipped test for CTest) when osslsigncode, openssl, MinGW-w64 or msitools are missing.
set -euo pipefail

here=$(dirname "$(realpath "$0")")
sign=$here/../../packaging/windows/sign.sh
make_msi=$here/../../packaging/windows/make_msi.sh
cc=$(command -v x86_64-w64-mingw32-gcc || command -v x86_64-w64-mingw32-gcc-posix || true)
for tool in osslsigncode openssl wixl msibuild msiinfo "$cc"; do
  if [ -z "$tool" ] || ! command -v "$tool" >/dev/null; then
    echo "skipped: no ${tool:-x86_64-w64-mingw32-gcc}"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

verify() {  # FILE CA_FILE: osslsigncode's report, and its status
  osslsigncode verify -CAfile "$2" -in "$1" 2>&1
}

# The certificate is its own authority: verification trusts exactly it.
certificate() {  # NAME [VARIABLE]: NAME.pem and NAME.key, the key encrypted with $VARIABLE if given
  local encryption=(-noenc)
  [ $# -lt 2 ] || encryption=(-passout "env:$2")
  openssl req -x509 -newkey rsa:2048 -sha256 -days 2 -subj "/CN=$1" \
    -addext extendedKeyUsage=codeSigning -keyout "$1.key" -out "$1.pem" "${encryption[@]}" >/dev/null 2>&1
}
export password=throwaway-password
certificate signer password
certificate stranger password
certificate keyholder
openssl pkcs12 -export -in signer.pem -inkey signer.key -passin env:password -passout env:password \
  -out signer.p12

printf 'int main(void) { return 0; }\n' >program.c
"$cc" -O2 -s program.c -o program.exe
mkdir deploy
cp program.exe deploy/tallox.exe
bash "$make_msi" deploy 1.0.0 package.msi >/dev/null

verify program.exe signer.pem >/dev/null && fail "osslsigncode verifies an unsigned program"

while IFS='|' read -r file credentials key_password signer; do
  cp "$file" "signed-$file"
  # shellcheck disable=SC2086  # the credentials are one or two file names
  TALLOX_SIGN_PASSWORD=$key_password bash "$sign" "signed-$file" $credentials >/dev/null ||
    fail "sign.sh $file $credentials failed"
  report=$(verify "signed-$file" "$signer.pem") ||
    { echo "$report" >&2; fail "$file signed with $credentials does not verify"; }
  grep -q 'Signature verification: ok' <<<"$report" || fail "no good signature in $file signed with $credentials"
  grep -q 'Message digest algorithm *: SHA256' <<<"$report" || fail "$file signed with $credentials does not use SHA-256"
  grep -q "Subject: /CN=$signer\$" <<<"$report" || fail "$file signed with $credentials names another signer"
  [ "$(stat -c %a "$file")" = "$(stat -c %a "signed-$file")" ] || fail "signing $file changed its permissions"
  verify "signed-$file" stranger.pem >/dev/null && fail "$file signed with $credentials verifies against another certificate"
  echo "signed and verified: $file with $credentials"
done <<EOF
program.exe|signer.pem signer.key|$password|signer
program.exe|signer.p12|$password|signer
program.exe|keyholder.pem keyholder.key||keyholder
package.msi|signer.pem signer.key|$password|signer
package.msi|signer.p12|$password|signer
EOF

# A byte changed after signing, in the program's code, breaks the signature.
cp signed-program.exe changed.exe
printf '\x90' | dd of=changed.exe bs=1 seek=1100 conv=notrunc 2>/dev/null
cmp -s changed.exe signed-program.exe && fail "the byte to change was already 0x90"
verify changed.exe signer.pem >/dev/null && fail "a program changed after signing still verifies"
echo "a program changed after signing fails verification"

# Signing that fails, for a wrong password or an unreachable time-stamp server (which shows
# that TALLOX_TIMESTAMP_URL is used), leaves the file untouched and nothing beside it.
mkdir failing
cp program.exe failing/program.exe
while IFS='|' read -r why variables; do
  # shellcheck disable=SC2086  # the variables are words NAME=VALUE
  if env TALLOX_SIGN_PASSWORD=$password $variables bash "$sign" failing/program.exe signer.p12 >/dev/null 2>&1; then
    fail "signing with $why succeeded"
  fi
  cmp -s program.exe failing/program.exe || fail "signing with $why changed the file"
  left=$(find failing -mindepth 1 -printf '%P ')
  [ "$left" = "program.exe " ] || fail "signing with $why left $left"
  echo "signing with $why fails and leaves the file as it was"
done <<EOF
a wrong password|TALLOX_SIGN_PASSWORD=wrong
an unreachable time-stamp server|TALLOX_TIMESTAMP_URL=http://127.0.0.1:9/
EOF
echo "PASS"
