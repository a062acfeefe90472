#!/bin/bash
# Builds Mirefold.exe with mingw-w64 and shows its main job under Wine, in a
# demo Wine prefix of the project (build/windows/wineprefix-demo) seeded with
# sample traces: temporary files and a subfolder, Recent shortcuts, Run,
# Open/Save and Search histories, an item in the Recycle Bin, and browser
# traces (Internet Explorer cache entries, cookies and typed addresses,
# Firefox, Netscape and Opera profiles).
#   scripts/run.sh         erase them unattended (Mirefold.exe /auto) and
#                          print the program's log and what is left
#   scripts/run.sh --gui   open the main window on $DISPLAY; without a display
#                          on Xvfb, save a screenshot of the main window and
#                          of every dialog (each tab of the tabbed ones), each
#                          to its own PNG in build/windows, and print the paths
# Run as root on a fresh Debian 12: installs what it needs first.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mode=auto
case "${1:-}" in
    "") ;;
    --gui) mode=gui ;;
    *) echo "usage: scripts/run.sh [--gui]" >&2; exit 2 ;;
esac

bash scripts/setup.sh
build=build/windows
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target Mirefold DustkeelService SeedBrowserTraces ShowEveryWindow
bash scripts/wine-template.sh "$build/wineprefix-template"

# ---- A fresh demo prefix with the program installed ------------------------
demo="$root/$build/wineprefix-demo"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -d "$demo" ]; then
    WINEPREFIX="$demo" wineserver -k >/dev/null 2>&1 || true
    rm -rf "$demo"
fi
cp -a "$build/wineprefix-template/." "$demo/"
export WINEPREFIX="$demo"
# Wine's Recycle Bin is the freedesktop trash: keep the demo's inside the prefix.
export XDG_DATA_HOME="$demo/xdg-data"
install_dir="$demo/drive_c/Program Files/Quillmoor"
mkdir -p "$install_dir"
cp "$build/Mirefold.exe" "$build/DustkeelService.exe" "$install_dir/"
program='C:\Program Files\Quillmoor\Mirefold.exe'
# The Run and Search histories are off by default; the demo turns them on
# the way the Options dialog would, and keeps every other default.
printf '[Windows]\r\nRunMenu=1\r\nSearchMenu=1\r\n' >"$install_dir/Options.ini"

# A Windows path on C: of the demo prefix, from a registry file's "C:\\..." text.
unix_path() { printf '%s/drive_c/%s' "$demo" "$(printf '%s' "$1" | sed 's/^C:\\\\//; s/\\\\/\//g')"; }
temp_dir=$(unix_path "$(grep -m1 '^"TEMP"=' "$demo/user.reg" | sed 's/^"TEMP"="\(.*\)"$/\1/')")
recent_dir=$(unix_path "$(grep -m1 '^"Recent"="' "$demo/user.reg" | sed 's/^"Recent"="\(.*\)"$/\1/')")

seed_traces() {
    mkdir -p "$temp_dir/Installer-4711" "$temp_dir/.keep" "$recent_dir"
    head -c 10240 /dev/urandom >"$temp_dir/report-draft.tmp"
    head -c 4096 /dev/urandom >"$temp_dir/~cache0001.dat"
    printf 'setup finished\r\n' >"$temp_dir/Installer-4711/setup.log"
    printf 'left alone: its folder name begins with a dot\r\n' >"$temp_dir/.keep/marker.txt"
    for name in "Budget 2024.xlsx" "Holiday photos" "notes.txt"; do
        printf 'L\0\0\0shortcut to %s' "$name" >"$recent_dir/$name.lnk"
    done
    mkdir -p "$XDG_DATA_HOME/Trash/files" "$XDG_DATA_HOME/Trash/info"
    printf 'an old letter\n' >"$XDG_DATA_HOME/Trash/files/old-letter.txt"
    printf '[Trash Info]\nPath=/tmp/old-letter.txt\nDeletionDate=2024-01-01T10:00:00\n' \
        >"$XDG_DATA_HOME/Trash/info/old-letter.txt.trashinfo"
    local reg="$demo/seed.reg"
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\RunMRU]
"a"="notepad\\1"
"b"="regedit\\1"
"c"="cmd\\1"
"MRUList"="cba"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\*]
"a"="C:\\users\\Public\\letter.txt"
"b"="C:\\users\\Public\\budget.xls"
"MRUList"="ba"

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\ComDlg32\OpenSaveMRU\txt]
"a"="C:\\users\\Public\\letter.txt"
"MRUList"="a"

[HKEY_CURRENT_USER\Software\Microsoft\Search Assistant\ACMru\5603]
"000"="holiday photos"
"001"="budget"
REG
    wine reg import "$reg" >/dev/null 2>&1
    rm -f "$reg"
}

# The number of values of a key and its subkeys.
count_values() { wine reg query "$1" /s 2>/dev/null | tr -d '\r' | grep -c 'REG_' || true; }

show_traces() {
    echo "  temporary folder:  $(cd "$temp_dir" && find . -mindepth 1 | sort | tr '\n' ' ')"
    echo "  Recent shortcuts:  $(cd "$recent_dir" && find . -name '*.lnk' | sort | tr '\n' ' ')"
    echo "  Recycle Bin:       $(ls -A "$XDG_DATA_HOME/Trash/files" 2>/dev/null | tr '\n' ' ')"
    local explorer='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer'
    echo "  Run history:       $(count_values "$explorer\RunMRU") values"
    echo "  Open/Save history: $(count_values "$explorer\ComDlg32\OpenSaveMRU") values"
    echo "  Search history:    $(count_values 'HKCU\Software\Microsoft\Search Assistant\ACMru') values"
    show_browser_traces
}

# ---- Browser traces (Internet Explorer, Firefox, Netscape, Opera) ----------
# SeedBrowserTraces.exe (tests/e2e) makes Internet Explorer cache entries and
# cookies through WinINet itself, typed addresses, and Firefox, Netscape and
# Opera profiles; with --list it prints the URL cache and typed addresses.
seed_browser_traces() { wine "$root/$build/SeedBrowserTraces.exe" >/dev/null; }

show_browser_traces() {
    wine "$root/$build/SeedBrowserTraces.exe" --list 2>/dev/null | tr -d '\r'
    local appdata
    appdata=$(unix_path "$(grep -m1 '^"AppData"="' "$demo/user.reg" | sed 's/^"AppData"="\(.*\)"$/\1/')")
    local name dir
    for name in "Firefox profiles:Mozilla/Firefox/Profiles" "Netscape profiles:Mozilla/Profiles" \
                "Opera profile:Opera/Opera/profile"; do
        dir="$appdata/${name#*:}"
        printf '  %-18s %s\n' "${name%%:*}:" "$( [ -d "$dir" ] && cd "$dir" && find . -type f | sort | tr '\n' ' ')"
    done
}
# ---------------------------------------------------------------------------

# Under Wine every window needs a display, also the hidden one of an
# unattended run: without one, a private Xvfb stands in.
in_display() {
    if [ -n "${DISPLAY:-}" ]; then
        "$@"
    else
        xvfb-run -a -s "-screen 0 1024x768x24" "$@"
    fi
}

seed_traces
seed_browser_traces

# ---- Plug-ins ---------------------------------------------------------------
# The delivered plug-ins lie in "Plug-ins" beside the program; the demo selects
# two of them, as the Options dialog would, and seeds their traces: Paint's
# recent-file list and two files of the Java cache.
cp -r "$build/Plug-ins" "$install_dir/"
for plugin in "Paint recent files" "Java cache"; do
    sed -i 's/^Selected=0\r$/Selected=1\r/' "$install_dir/Plug-ins/$plugin.tw"
done
app_data_dir=$(unix_path "$(grep -m1 '^"AppData"="' "$demo/user.reg" | sed 's/^"AppData"="\(.*\)"$/\1/')")
java_cache="$app_data_dir/Sun/Java/Deployment/cache/6.0/12"
mkdir -p "$java_cache"
head -c 20480 /dev/urandom >"$java_cache/3f2a1b0c-5c7d9e11.jar"
printf 'applet index\r\n' >"$java_cache/3f2a1b0c-5c7d9e11.idx"
paint_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Applets\Paint\Recent File List'
wine reg add "$paint_key" /v File1 /d 'C:\users\Public\holiday.bmp' /f >/dev/null 2>&1
wine reg add "$paint_key" /v File2 /d 'C:\users\Public\map.png' /f >/dev/null 2>&1
# ---- end of the plug-in block ------------------------------------------------

if [ "$mode" = auto ]; then
    echo "Sample traces in the demo prefix $demo:"
    show_traces
    echo
    # The seeding's Wine session had no display: end it, so that the run
    # starts a session on the display it is given.
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
    echo "Running: wine \"$program\" /auto"
    echo "----------------------------------------------------------------------"
    set +e
    # The Wine session ends inside the display, before the display goes.
    in_display bash -c 'wine "$1" /auto; status=$?; wineserver -k; wineserver -w; exit $status' _ "$program" |
        tr -d '\r'
    status=${PIPESTATUS[0]}
    set -e
    echo "----------------------------------------------------------------------"
    echo "Mirefold.exe /auto exited with $status. Left after the run:"
    show_traces
    wineserver -k >/dev/null 2>&1 || true
    exit "$status"
fi

# ---- The window ------------------------------------------------------------
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
if [ -n "${DISPLAY:-}" ]; then
    echo "Opening the main window on $DISPLAY (close it to end) ..."
    wine "$program"
    exit 0
fi

# Without a display: on Xvfb, ShowEveryWindow.exe (tests/e2e) opens every
# window of the program in turn from its buttons (each tab of the tabbed
# dialogs too) and cuts each out of the screen into its own PNG. Wine's own
# virtual desktop draws the frames and title bars, as Xvfb has no window
# manager.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null 2>&1
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
shots="$root/$build"
rm -f "$shots"/mirefold-*.png
set +e
xvfb-run -a -s "-screen 0 800x600x24" bash -c \
    'wine "$1" "$2" "$3"; status=$?; wineserver -k; wineserver -w; exit $status' \
    _ "$root/$build/ShowEveryWindow.exe" "$program" "$shots" | tr -d '\r' >"$demo/screenshots.txt"
status=${PIPESTATUS[0]}
set -e
echo "Screenshots of the windows:"
sed 's/^/  /' "$demo/screenshots.txt"
if [ "$status" -ne 0 ]; then
    echo "run: not every window could be shown and saved" >&2
    exit 1
fi
