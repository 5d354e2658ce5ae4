# Shared by the Wine checks, which source it: a Wine prefix of the check's own, made on the
# check's display (a Wine whose server started without one shows no windows later), and
# the pictures the checks keep in their output folder $out.

# Makes a prefix in folder $1 for the Wine binary $2 and exports what the check's Wine runs
# need: a HOME in that folder too, as Wine links the prefix's Documents folder into HOME,
# which must never be the user's; no Mono or Gecko installers, no menu entries, no debug
# chatter. Sets wineserver to the server beside $2, which ends every Wine process of the
# check. The windows are drawn in Wine's own Tahoma, as they ask for it (without it Wine
# draws them in a serif face), registered as Windows registers its own fonts, which is where
# Qt's FreeType engine looks for a font's file.
make_wine_prefix() {
  local folder=$1
  wineserver="$(dirname "$2")/wineserver"
  export HOME="$folder/home" WINEPREFIX="$folder/prefix" WINEARCH=win64 WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" XDG_DATA_HOME="$folder/xdg-data"
  mkdir -p "$HOME"
  "$2" wineboot --init </dev/null >"$folder/wineboot.log" 2>&1
  "$wineserver" -w
  cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  local fonts='HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts'
  "$2" reg add "$fonts" /v "Tahoma (TrueType)" /d tahoma.ttf /f >/dev/null 2>&1
  "$2" reg add "$fonts" /v "Tahoma Bold (TrueType)" /d tahomabd.ttf /f >/dev/null 2>&1
  "$wineserver" -w
}

# Sets the display scale that programs the Wine binary $1 starts from now on see, in dots
# per inch $2 (96 is 100 %, 144 is 150 %).
set_display_dpi() {
  "$1" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
  "$wineserver" -w
}

# A picture of the screen without the empty desktop around the windows, as $out/$1.png.
picture() {
  sleep 0.5
  import -window root "$out/$1.png"
  convert "$out/$1.png" -trim +repage "$out/$1.png"
}

# Ends the check with the message $1, keeping a picture of the screen as it was.
fail() {
  echo "$1"
  import -window root "$out/failure.png"
  exit 1
}
