#!/usr/bin/env bash
# Installs Tallox's Windows Installer package under Wine, in a Wine prefix of its own, and checks
# what it leaves: the program's files in the user's AppData\Local\Programs\Tallox, the Start
# menu shortcut, "Åbn med Tallox" for .csv files without taking over .csv's default program,
# the entry in the list of installed programs; then that removing it leaves the user's files
# and registry as they were. A second part builds 1.0.0, 1.0.1 and another build of 1.0.1 from
# the package's own files and checks that each replaces the one before, that 1.0.0 is refused
# over 1.0.1, and that removal keeps a companion client put in Unic. Before Wine, it checks the
# package's tables for Windows' rules on per-user installations, which Wine does not enforce.
# Given a SCREENSHOT path, it runs on a virtual X display of its own and also starts the
# installed tallox.exe, photographing its main window, before removing the package.
# Usage: windows_installer_check.sh PACKAGE.msi [WINE [SCREENSHOT]]
# Exits 77 (a skipped test for CTest) when Wine or msitools are missing.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 3 ]; then
  echo "usage: $0 PACKAGE.msi [WINE [SCREENSHOT]]" >&2
  exit 2
fi
screenshot=""
if [ $# -eq 3 ]; then
  source "$(dirname "$0")/../support/virtual_display.sh"
  require_x_tools
  screenshot=$(realpath -m "$3")
  run_on_virtual_display "$0" "$@"
fi
msi=$(realpath "$1")
make_msi=$(realpath "$(dirname "$0")/../../packaging/windows/make_msi.sh")
wine=${2:-$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)}
if ! [ -x "$wine" ] && ! wine=$(command -v "$wine"); then
  echo "skipped: no Wine (${2:-wine64})"
  exit 77
fi
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || true)
for tool in wixl msibuild msiinfo msiextract iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: no $tool (msitools)"
    exit 77
  fi
done
[ -x "$wineserver" ] || { echo "skipped: no wineserver beside $wine"; exit 77; }
[ -f "$msi" ] || { echo "FAIL: no package $1" >&2; exit 1; }

tmp=$(mktemp -d)
# No Mono or Gecko installers, no debug chatter, and no menu entries or file types copied
# into the desktop of the user running the check: the prefix is all it changes.
export WINEPREFIX=$tmp/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export XDG_DATA_HOME=$tmp/xdg-data XDG_CONFIG_HOME=$tmp/xdg-config
trap '"$wineserver" -k >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
mkdir -p "$WINEPREFIX" "$tmp/logs"
"$wine" wineboot --init </dev/null >/dev/null 2>&1
"$wineserver" -w  # wineboot's own processes finish their changes first

drive_c=$WINEPREFIX/drive_c
user=$(find "$drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public -printf '%f\n' | head -n1)
local_programs="users/$user/AppData/Local/Programs"
install_unix="$drive_c/$local_programs/Tallox"
install_windows="C:\\users\\$user\\AppData\\Local\\Programs\\Tallox\\"
shortcut="users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tallox.lnk"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The registry keys a Tallox package writes, the user's own and (Wine installs for every user
# when the user is an administrator, as Wine's user always is) the machine's.
watched_keys=(
  'HKCU\Software\Classes'
  'HKCU\Software\Tallox'
  'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
)
# Windows Installer's own records of installed products, per user and per machine: it keeps
# their emptied keys, so only keys with values count there.
installer_keys=(
  'HKCU\Software\Microsoft\Installer'
  'HKLM\Software\Classes\Installer'
)

# NAME.files: the files of the user's profile and of the shared Start menu; NAME.reg: each
# watched key as `reg export` writes it (in UTF-16, which keeps "Å" whatever the console's
# code page, where `reg query` writes the console's).
snapshot() {  # NAME
  (cd "$drive_c" && find users ProgramData -path "users/$user/AppData/Local/Temp" -prune -o -print |
    LC_ALL=C sort) >"$tmp/$1.files"
  local key
  for key in "${watched_keys[@]}" "${installer_keys[@]}"; do
    echo "== $key"
    if "$wine" reg export "$key" "$tmp/key.reg" /y </dev/null >/dev/null 2>&1; then
      iconv -f UTF-16 -t UTF-8 "$tmp/key.reg" | tr -d '\r' | sed 1d
    else
      echo "(absent)"
    fi | if [[ " ${installer_keys[*]} " == *" $key "* ]]; then
      awk '/^\[/ { header = $0; next } /^$|^\(absent\)$/ { next } header != "" { print header; header = "" } { print }'
    else
      cat
    fi
  done >"$tmp/$1.reg"
}

# Fails, showing the differences, unless NAME's snapshot is the one before installation.
expect_as_before() {  # NAME WHAT
  if ! diff -u "$tmp/before.files" "$tmp/$1.files" >&2 || ! diff -u "$tmp/before.reg" "$tmp/$1.reg" >&2; then
    fail "$2 left the user's files or registry changed (diff above: - before installation, + after)"
  fi
}

# The text of a REG_SZ value in a snapshot, with .reg's escapes undone; "@" names a key's
# default value. Fails when the key or the value is not there.
reg_string() {  # SNAPSHOT KEY NAME
  # Through the environment: awk -v would read the key's backslashes as escapes.
  section="[$2]" name="$3" awk '
    BEGIN {
      section = ENVIRON["section"]
      name = ENVIRON["name"]
      start = (name == "@") ? "@=\"" : "\"" name "\"=\""
    }
    /^\[/ { inside = (tolower($0) == tolower(section)); next }
    inside && index($0, start) == 1 {
      escaped = substr($0, length(start) + 1, length($0) - length(start) - 1)
      text = ""
      for (i = 1; i <= length(escaped); i++) {
        c = substr(escaped, i, 1)
        if (c == "\\") c = substr(escaped, ++i, 1)
        text = text c
      }
      print text
      found = 1
      exit
    }
    END { exit !found }' "$1"
}

expect_string() {  # SNAPSHOT KEY NAME EXPECTED
  local actual
  actual=$(reg_string "$1" "$2" "$3") || fail "no value ${3/#@/(default)} under $2"
  [ "$actual" = "$4" ] || fail "$2 ${3/#@/(default)} is '$actual', not '$4'"
}

# "ProductCode DisplayVersion" of each Tallox in the lists of installed programs.
installed_tallox() {  # SNAPSHOT
  awk '
    /^\[.*\\Uninstall\\[^\\]*\]$/ { n = split($0, part, "\\"); code = substr(part[n], 1, length(part[n]) - 1) }
    /^\[/ && !/\\Uninstall\\[^\\]*\]$/ { code = "" }
    code != "" && $0 == "\"DisplayName\"=\"Tallox\"" { tallox[code] = 1 }
    code != "" && /^"DisplayVersion"=/ { split($0, v, "\""); version[code] = v[4] }
    END { for (c in tallox) print c, version[c] }' "$1" | sort
}

msi_property() {  # PACKAGE NAME
  msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' -v name="$2" '$1 == name { print $2 }'
}

run_msiexec() {  # LOG_NAME msiexec's arguments...
  local log=$tmp/logs/$1.log
  shift
  "$wine" msiexec "$@" /qn /l*v "$(windows_path "$log")" </dev/null >/dev/null 2>&1
}

windows_path() {
  "$wine" winepath -w "$1" 2>/dev/null </dev/null | tr -d '\r'
}

show_log() {
  iconv -f ISO-8859-1 -t UTF-8 "$tmp/logs/$1.log" 2>/dev/null | grep -a -E -i 'error|fail|return value 3' | tail -n 20 >&2 || true
}

# The files the package holds, in the layout it installs them in.
msiextract -C "$tmp/payload" "$msi" >/dev/null
payload=$tmp/payload/Programs/Tallox
[ -f "$payload/tallox.exe" ] || fail "the package holds no Programs\\Tallox\\tallox.exe"

# Windows' rules for what installs into a user's profile, which Wine does not enforce: each
# component's key path is a value under HKCU, and each folder the package makes there is
# removed on uninstall, or roaming profiles keep them.
table() {  # NAME: its rows, without export's three heading lines
  msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4
}
not_hkcu=$(awk -F '\t' 'NR == FNR { if ($2 == 1) hkcu[$1] = 1; next }
  !(int($4 / 4) % 2 == 1 && ($6 in hkcu)) { print $1 }' <(table Registry) <(table Component))
[ -z "$not_hkcu" ] || fail "components without an HKCU registry value as key path: ${not_hkcu//$'\n'/ }"
not_removed=$(awk -F '\t' 'NR == FNR { if ($5 >= 2) removed[$4] = 1; next }
  { parent[$1] = $2 }
  END {
    for (d in parent) {
      for (a = parent[d]; a != "" && a != "LocalAppDataFolder"; a = parent[a]) {}
      if (a == "LocalAppDataFolder" && !(d in removed)) print d
    }
  }' <(table RemoveFile) <(table Directory))
[ -z "$not_removed" ] || fail "folders in the user's profile that removal leaves: ${not_removed//$'\n'/ }"
echo "tables: every component's key path is under HKCU; every folder in the profile has a RemoveFolder"

echo "-- $msi: install, check, remove"
snapshot before
run_msiexec install /i "$(windows_path "$msi")" || { show_log install; fail "msiexec /i $msi failed"; }
snapshot installed

# The new files are exactly the program's folder with the package's files, the empty Unic
# folder for the companion client, and the shortcut.
{
  echo "$local_programs"
  echo "$local_programs/Tallox"
  echo "$local_programs/Tallox/Unic"
  (cd "$payload" && find . -mindepth 1 | sed "s|^\./|$local_programs/Tallox/|")
  echo "$shortcut"
} | LC_ALL=C sort >"$tmp/expected_new_files"
LC_ALL=C comm -13 "$tmp/before.files" "$tmp/installed.files" >"$tmp/new_files"
if ! diff -u "$tmp/expected_new_files" "$tmp/new_files" >&2; then
  fail "the installation added other files than the program's, Unic and the shortcut (diff above: - expected, + found)"
fi
LC_ALL=C comm -23 "$tmp/before.files" "$tmp/installed.files" >"$tmp/gone"
[ ! -s "$tmp/gone" ] || fail "the installation removed: $(cat "$tmp/gone")"
(cd "$payload" && find . -type f) | while IFS= read -r file; do
  cmp -s "$payload/$file" "$install_unix/$file" || fail "installed $file differs from the package's"
done
grep -a -q -F "${install_windows}tallox.exe" "$drive_c/$shortcut" ||
  fail "the shortcut $shortcut does not point to ${install_windows}tallox.exe"
echo "files: $(cd "$install_unix" && find . -type f | wc -l) in $install_unix, an empty Unic beside them, $shortcut"

command="\"${install_windows}tallox.exe\" \"%1\""
classes='HKEY_CURRENT_USER\Software\Classes'
while IFS='|' read -r key name expected; do
  expect_string "$tmp/installed.reg" "$classes\\$key" "$name" "$expected"
done <<VALUES
Tallox.csv\\shell\\open|@|Åbn med Tallox
Tallox.csv\\shell\\open|FriendlyAppName|Tallox
Tallox.csv\\shell\\open\\command|@|$command
Tallox.csv\\DefaultIcon|@|${install_windows}tallox.exe,0
.csv\\OpenWithProgids|Tallox.csv|
Applications\\tallox.exe|FriendlyAppName|Tallox
Applications\\tallox.exe\\SupportedTypes|.csv|
Applications\\tallox.exe\\shell\\open\\command|@|$command
VALUES
if default=$(reg_string "$tmp/installed.reg" "$classes\\.csv" @); then
  fail ".csv's default program was set, to '$default'"
fi
echo "registry: Tallox.csv's open verb \"Åbn med Tallox\" runs $command; .csv lists Tallox.csv in OpenWithProgids and keeps its default program"

product=$(msi_property "$msi" ProductCode)
version=$(msi_property "$msi" ProductVersion)
[ "$(installed_tallox "$tmp/installed.reg")" = "$product $version" ] ||
  fail "the installed programs list '$(installed_tallox "$tmp/installed.reg" | tr '\n' ';')', not Tallox $version ($product)"
uninstall_key=$(grep -o -i -m1 "^\[HKEY_[A-Z_]*\\\\Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\$product\]" \
  "$tmp/installed.reg" | tr -d '[]')
expect_string "$tmp/installed.reg" "$uninstall_key" Publisher Tallox
# ARPPRODUCTICON: the list of programs shows the icon that Windows Installer keeps for the product.
icon=$(grep -o -m1 '^"ProductIcon"="[^"]*"' "$tmp/installed.reg" | cut -d '"' -f4 | sed 's/\\\\/\\/g') ||
  fail "no ProductIcon registered for the list of programs"
[ -s "$("$wine" winepath -u "$icon" 2>/dev/null </dev/null)" ] || fail "the product's icon $icon is not there"
echo "installed programs: Tallox $version, Publisher Tallox, under $uninstall_key, icon $icon"

if [ -n "$screenshot" ]; then
  # Wine's own Tahoma, which the windows ask for, as the fonts of a Windows machine.
  cp /usr/share/wine/fonts/tahoma*.ttf "$drive_c/windows/Fonts/" 2>/dev/null || true
  "$wine" "$install_unix/tallox.exe" >"$tmp/logs/tallox.log" 2>&1 &
  program=$!
  find_window "Zentora's Tallox " "$program" >/dev/null || fail "the installed tallox.exe showed no main window"
  sleep 1
  import -window root "$screenshot"
  kill "$program" 2>/dev/null || true
  "$wineserver" -k >/dev/null 2>&1 || true
  wait "$program" 2>/dev/null || true
  echo "started: the installed tallox.exe showed its main window ($screenshot)"
fi

run_msiexec remove /x "$(windows_path "$msi")" || { show_log remove; fail "msiexec /x $msi failed"; }
snapshot removed
expect_as_before removed "removal"
echo "removed: the user's files and the watched registry keys are as before the installation"

echo "-- upgrade: 1.0.0, then 1.0.1, then another build of 1.0.1"
bash "$make_msi" "$payload" 1.0.0 "$tmp/old/tallox.msi" >/dev/null
bash "$make_msi" "$payload" 1.0.1 "$tmp/new/tallox.msi" >/dev/null
bash "$make_msi" "$payload" 1.0.1.2 "$tmp/rebuilt/tallox.msi" >/dev/null
run_msiexec old /i "$(windows_path "$tmp/old/tallox.msi")" || { show_log old; fail "installing 1.0.0 failed"; }
# The companion client, which its own setup puts in Unic, must outlive Tallox's upgrades.
printf 'companion client\n' >"$install_unix/Unic/VIRERIzeror.exe"
for build in new rebuilt; do
  run_msiexec "$build" /i "$(windows_path "$tmp/$build/tallox.msi")" ||
    { show_log "$build"; fail "installing the $build package over the older one failed"; }
  snapshot "$build"
  expected="$(msi_property "$tmp/$build/tallox.msi" ProductCode) 1.0.1"
  [ "$(installed_tallox "$tmp/$build.reg")" = "$expected" ] ||
    fail "after the $build package the installed programs list '$(installed_tallox "$tmp/$build.reg" | tr '\n' ';')', not only $expected"
done
[ -f "$install_unix/tallox.exe" ] || fail "the upgrade left no tallox.exe"
[ -f "$install_unix/Unic/VIRERIzeror.exe" ] || fail "the upgrade removed the companion client in Unic"
echo "upgraded: one Tallox 1.0.1 in the installed programs, Unic\\VIRERIzeror.exe kept"

if run_msiexec downgrade /i "$(windows_path "$tmp/old/tallox.msi")"; then
  fail "1.0.0 installed over 1.0.1"
fi
snapshot downgrade
diff -u "$tmp/rebuilt.reg" "$tmp/downgrade.reg" >&2 || fail "the refused 1.0.0 changed the registry"
echo "downgrade: 1.0.0 refused over 1.0.1"

run_msiexec remove-upgraded /x "$(windows_path "$tmp/rebuilt/tallox.msi")" ||
  { show_log remove-upgraded; fail "removing 1.0.1 failed"; }
rm "$install_unix/Unic/VIRERIzeror.exe" ||
  fail "removal took away the companion client in Unic, which the package did not install"
# With the client gone, the folders it kept are what is left: a folder removed only when empty.
rmdir "$install_unix/Unic" "$install_unix" "$drive_c/$local_programs" ||
  fail "removal left more than the companion client: $(cd "$drive_c/$local_programs" && find .)"
snapshot removed-upgraded
expect_as_before removed-upgraded "removal after the upgrade"
echo "removed after the upgrade: only Unic\\VIRERIzeror.exe and the folders that hold it were left"
echo "PASS"
