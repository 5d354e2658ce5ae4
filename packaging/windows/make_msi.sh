#!/usr/bin/env bash
# Builds Tallox's Windows Installer package from a deploy folder (tallox.exe with the Qt and
# runtime DLLs beside it): lists the folder's files as components of their own, then runs
# wixl on tallox.wxs with that list.
# Usage: make_msi.sh DEPLOY_FOLDER VERSION OUTPUT.msi
#   VERSION: the program's version, X.Y.Z or X.Y.Z.W; Windows Installer compares only X.Y.Z.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 DEPLOY_FOLDER VERSION OUTPUT.msi" >&2
  exit 2
fi
deploy=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
output=$(realpath -m "$3")

if ! [[ $2 =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)(\.[0-9]+)?$ ]] ||
  ((10#${BASH_REMATCH[1]} > 255 || 10#${BASH_REMATCH[2]} > 255 || 10#${BASH_REMATCH[3]} > 65535)); then
  echo "make_msi.sh: the version '$2' is not X.Y.Z[.W] with X and Y up to 255 and Z up to 65535" >&2
  exit 2
fi
version=$((10#${BASH_REMATCH[1]})).$((10#${BASH_REMATCH[2]})).$((10#${BASH_REMATCH[3]}))

if [ ! -f "$deploy/tallox.exe" ]; then
  echo "make_msi.sh: $deploy holds no tallox.exe, which the shortcut and \"Åbn med Tallox\" start" >&2
  exit 1
fi
# Unic is the companion client's folder, which its own setup fills and the package leaves alone.
if [ -e "$deploy/Unic" ]; then
  echo "make_msi.sh: $deploy has a Unic folder; the package does not ship the companion client" >&2
  exit 1
fi
# Names go into XML, into Windows Installer's formatted text ([...] is a property there) and
# into registry value names: a name outside this set is refused rather than mangled.
bad=$(find "$deploy" -mindepth 1 -printf '%P\n' | LC_ALL=C grep -v '^[A-Za-z0-9 ._+/-]*$' || true)
if [ -n "$bad" ]; then
  echo "make_msi.sh: names the package cannot hold as they are:" >&2
  echo "$bad" >&2
  exit 1
fi

# A component's GUID must stay the same from one version to the next for as long as it
# installs the same thing, so that an upgrade moves it rather than removing and adding it:
# a name-based UUID (RFC 4122 version 5) of the file's or folder's path gives that.
namespace=855E047D-EB8C-46A3-BDB3-39F8AF126694
namespace_bytes=$(sed 's/-//g; s/../\\x&/g' <<<"$namespace")
stable_guid() {
  local h
  h=$(printf '%b%s' "$namespace_bytes" "$1" | sha1sum)
  h=${h:0:32}
  printf '%s-%s-5%s-%02x%s-%s\n' "${h:0:8}" "${h:8:4}" "${h:13:3}" $(((0x${h:16:2} & 0x3f) | 0x80)) \
    "${h:18:2}" "${h:20:12}" | tr a-f A-F
}

# Component and directory ids come from the same GUIDs, so they are stable and unique too.
emit_folder() {  # FOLDER INDENT: FOLDER relative to the deploy folder, "" for the deploy folder itself
  local folder=$1 indent=$2 path guid name
  if [ -n "$folder" ]; then
    guid=$(stable_guid "folder:$folder")
    printf '%s<Directory Id="d%s" Name="%s">\n' "$indent" "${guid//-/}" "${folder##*/}"
    indent="$indent  "
    # Removed on uninstall when empty: a file the user put there keeps it.
    printf '%s<Component Id="c%s" Guid="%s">\n' "$indent" "${guid//-/}" "$guid"
    printf '%s  <RemoveFolder Id="r%s" On="uninstall"/>\n' "$indent" "${guid//-/}"
    printf '%s  <RegistryValue Root="HKCU" Key="Software\\Tallox\\Installation" Name="Tallox\\%s\\" Type="integer" Value="1" KeyPath="yes"/>\n' \
      "$indent" "${folder//\//\\}"
    printf '%s</Component>\n' "$indent"
    components+=("c${guid//-/}")
  fi
  while IFS= read -r -d '' path; do
    path=${path#./}
    name=${path##*/}
    guid=$(stable_guid "file:$path")
    printf '%s<Component Id="c%s" Guid="%s">\n' "$indent" "${guid//-/}" "$guid"
    # shellcheck disable=SC2016  # $(var.DeployFolder) is wixl's, not the shell's
    printf '%s  <File Id="f%s" Name="%s" Source="$(var.DeployFolder)/%s" KeyPath="no"/>\n' \
      "$indent" "${guid//-/}" "$name" "$path"
    printf '%s  <RegistryValue Root="HKCU" Key="Software\\Tallox\\Installation" Name="Tallox\\%s" Type="integer" Value="1" KeyPath="yes"/>\n' \
      "$indent" "${path//\//\\}"
    printf '%s</Component>\n' "$indent"
    components+=("c${guid//-/}")
  done < <(cd "$deploy" && find "./$folder" -mindepth 1 -maxdepth 1 -type f -print0 | LC_ALL=C sort -z)
  while IFS= read -r -d '' path; do
    emit_folder "${path#./}" "$indent"
  done < <(cd "$deploy" && find "./$folder" -mindepth 1 -maxdepth 1 -type d -print0 | LC_ALL=C sort -z)
  if [ -n "$folder" ]; then
    printf '%s</Directory>\n' "${indent%  }"
  fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
components=()
{
  echo '<?xml version="1.0" encoding="utf-8"?>'
  echo '<!-- The deploy folder'"'"'s files, written by make_msi.sh. -->'
  echo '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">'
  echo '  <Fragment>'
  echo '    <DirectoryRef Id="INSTALLFOLDER">'
  emit_folder "" "      " >"$work/tree"
  cat "$work/tree"
  echo '    </DirectoryRef>'
  echo '    <ComponentGroup Id="DeployedFiles">'
  # emit_folder ran in this shell (its output went to a file), so its components are known.
  for component in "${components[@]}"; do
    echo "      <ComponentRef Id=\"$component\"/>"
  done
  echo '    </ComponentGroup>'
  echo '  </Fragment>'
  echo '</Wix>'
} >"$work/files.wxs"

# wixl 0.101 takes no absolute Source: it looks for files beside each .wxs it reads, in their
# order, so the file list goes first with the deploy folder linked beside it.
ln -s "$deploy" "$work/deploy"
mkdir -p "$(dirname "$output")"
# wixl writes the texts in the Windows code page of WINDOWS_LANGUAGE (else of the locale) but
# marks the database as "the system's code page"; Danish gives Windows-1252, and the
# _ForceCodepage table then says so, so that "Åbn med Tallox" reads the same on any Windows.
export WINDOWS_LANGUAGE=da
wixl -a x64 -D Version="$version" -D DeployFolder=deploy -o "$output" "$work/files.wxs" "$here/tallox.wxs"
printf '\r\n\r\n1252\t_ForceCodepage\r\n' >"$work/_ForceCodepage.idt"
msibuild "$output" -i "$work/_ForceCodepage.idt"
# The same-version row of tallox.wxs's Upgrade, as wixl cannot write it: from this version to
# this version, both included (256 + 512), carrying the features over (1).
upgrade_code=$(msiinfo export "$output" Property | tr -d '\r' | sed -n 's/^UpgradeCode\t//p')
msibuild "$output" -q "DELETE FROM Upgrade WHERE ActionProperty = 'SAMEVERSIONFOUND'" \
  -q "INSERT INTO Upgrade (UpgradeCode, VersionMin, VersionMax, Attributes, ActionProperty)
      VALUES ('$upgrade_code', '$version', '$version', 769, 'SAMEVERSIONFOUND')"
echo "$output: Tallox $version, $(cd "$deploy" && find . -type f | wc -l) files from $deploy"
