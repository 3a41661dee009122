#!/bin/bash
# Checks the Windows zip under Wine, unpacked into a folder whose path has
# Japanese letters and spaces (C:\ゲーム\Karsolde テスト\):
#  - karsolde-replay.exe takes the screenshots of tests/tools/screens/ (title,
#    town, store, a battle, ...) byte for byte as the Linux build does, and
#    those of that battle played on to its end (battle-end.replay);
#  - a save written on Windows loads on Linux and back, and each system's
#    save is the same bytes as the other's;
#  - karsolde.exe opens its window on a private X server, takes real clicks
#    to a new game and a save, keeps the save beside itself, puts F12's
#    screenshot in the Pictures folder where Windows has moved it, and exits
#    with status 0 when its window is closed;
#  - a missing fonts\ or data\ is said in a message box in the player's
#    language (Japanese here) and in the log; --version and a wrong command
#    line, opened without a console, in a message box;
#  - under a window manager (openbox), three starts and closes find the
#    window in one place; what the still title costs is printed.
#  - the installer installs silently for the user alone, with its shortcut
#    and its entry in Apps; the installed game keeps its files in
#    %APPDATA%\Karsolde, and the uninstaller removes what it installed and
#    keeps them, unless given /REMOVESAVES.
#   tests/windows/windows-test.sh ROOT ZIP REPLAY-EXE SETUP   (ROOT/build:
#   the Linux build; REPLAY-EXE: karsolde-replay.exe, which the zip leaves
#   out; SETUP: the installer)
set -euo pipefail
root="$1"
zip="$2"
replay_exe="$3"
setup="$4"
here="$root/tests/windows"
build="$root/build"
export WINEPREFIX="$root/build-windows/wine" WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: the game needs neither, and Wine asks to install them.
# No sound card either: the window is played with --mute.
export WINEDLLOVERRIDES="mscoree,mshtml,winealsa.drv,winepulse.drv="
failures=0
fail() {
    echo "windows-test: FAIL: $*" >&2
    failures=$((failures + 1))
}
step() { echo "windows-test: $*"; }

# The Wine prefix is made once and kept in build-windows/.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    step "making the Wine prefix"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
windows_folder='C:\ゲーム\Karsolde テスト'
folder="$WINEPREFIX/drive_c/ゲーム/Karsolde テスト"
rm -rf "$folder" && mkdir -p "$folder"
python3 -m zipfile -e "$zip" "$folder"
game_name=$(basename "$zip" -windows-x64.zip)
game="$folder/$game_name"
windows_game="$windows_folder\\$game_name"
work="$root/build-windows/test"
rm -rf "$work" && mkdir -p "$work/tools"

step "what the zip holds"
for program in karsolde karsolde-editor; do
    [ -f "$game/$program.exe" ] || fail "the zip holds no $game_name\\$program.exe"
    "$here/exe-resources.py" "$game/$program.exe" "$(cat "$root/VERSION")" ||
        fail "$program.exe's version resource or manifest"
done
[ ! -e "$game/karsolde-replay.exe" ] || fail "the zip holds the replay tool, a test's"
[ -s "$game/licenses/karsolde.txt" ] || fail "the zip holds no licence of the game's own"
while IFS= read -r -d '' text; do
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null 2>&1 || fail "${text#"$game/"} is not UTF-8"
done < <(find "$game" -name '*.txt' -print0)
# The replay tool reads the fonts beside itself, as the game does.
cp "$replay_exe" "$game/"

# screens.sh runs BUILD/karsolde-replay: here the Windows one under Wine,
# given the script's path as Windows sees it (Z: is /).
ln -s "$build/karsolde-assets" "$work/tools/karsolde-assets"
cat >"$work/tools/karsolde-replay" <<SCRIPT
#!/bin/bash
exec wine "$windows_game\\karsolde-replay.exe" "Z:\${1//\\//\\\\}"
SCRIPT
chmod +x "$work/tools/karsolde-replay"

# Two folders of PNG files hold the same pictures byte for byte.
same_shots() {  # what linux-folder windows-folder
    local shot count=0
    for shot in "$2"/*.png; do
        count=$((count + 1))
        cmp -s "$shot" "$3/${shot##*/}" || fail "$1: ${shot##*/} differs from the Linux one"
    done
    [ "$count" -gt 0 ] || fail "$1: the Linux run took no screenshots"
}

step "the main screens, on Linux and with karsolde-replay.exe"
"$root/tests/tools/screens/screens.sh" "$build" "$work/screens-linux" >/dev/null
"$root/tests/tools/screens/screens.sh" "$work/tools" "$folder/screens" >/dev/null ||
    fail "screens.sh with karsolde-replay.exe"
same_shots "screens" "$work/screens-linux" "$folder/screens"

# A replay script run in a folder of its own with the generated data, by
# the Linux or the Windows program, with a save to start with if given.
replay() {  # system folder script-path [save]
    rm -rf "$2" && mkdir -p "$2/sav"
    "$build/karsolde-assets" "$2/data" >/dev/null
    [ -z "${4:-}" ] || cp "$4" "$2/sav/01.sav"
    if [ "$1" = linux ]; then
        (cd "$2" && "$build/karsolde-replay" "$3")
    else
        (cd "$2" && "$work/tools/karsolde-replay" "$3")
    fi
}

step "a whole battle, to its end and back in town"
sed '/^quit$/d' "$root/tests/tools/screens/screens.replay" >"$work/whole-battle.replay"
cat "$here/battle-end.replay" >>"$work/whole-battle.replay"
replay linux "$work/battle-linux" "$work/whole-battle.replay"
replay windows "$folder/battle" "$work/whole-battle.replay" || fail "the whole battle with karsolde-replay.exe"
same_shots "whole battle" "$work/battle-linux" "$folder/battle"

step "a save made by each system, and loaded and saved again by the other"
replay linux "$work/new-linux" "$here/new-save.replay"
replay windows "$folder/new" "$here/new-save.replay" || fail "new-save.replay with karsolde-replay.exe"
same_shots "new game" "$work/new-linux" "$folder/new"
cmp "$work/new-linux/sav/01.sav" "$folder/new/sav/01.sav" || fail "the saves of a new game differ"
replay linux "$work/again-linux" "$here/load-and-save.replay" "$folder/new/sav/01.sav"
replay windows "$folder/again" "$here/load-and-save.replay" "$work/new-linux/sav/01.sav" ||
    fail "load-and-save.replay with karsolde-replay.exe"
same_shots "load and save" "$work/again-linux" "$folder/again"
cmp "$folder/new/sav/01.sav" "$work/again-linux/sav/02.sav" || fail "Linux saved the Windows save differently"
cmp "$work/new-linux/sav/01.sav" "$folder/again/sav/02.sav" || fail "Windows saved the Linux save differently"

step "the mission editor: karsolde-editor.exe playtests the first mission and wins"
# Its report on standard output redirected to a file, as from a console:
# the same lines as the Linux editor's (Windows ends them with CR LF).
"$build/karsolde-content" stage mission 0 >"$folder/first.stage"
"$build/karsolde-editor" --playtest "$folder/first.stage" >"$work/playtest-linux.txt" ||
    fail "the Linux editor's playtest of the first mission found no win"
grep -q '^winnable: ' "$work/playtest-linux.txt" || fail "the Linux editor's playtest reported no win"
status=0
wine "$windows_game\\karsolde-editor.exe" --playtest "$windows_folder\\first.stage" \
    >"$work/playtest-windows.txt" 2>"$work/playtest-windows.err" || status=$?
[ "$status" -eq 0 ] || fail "karsolde-editor.exe --playtest exited with status $status: $(cat "$work/playtest-windows.err")"
tr -d '\r' <"$work/playtest-windows.txt" | cmp -s - "$work/playtest-linux.txt" ||
    fail "karsolde-editor.exe's playtest report is not the Linux one: $(head -c 300 "$work/playtest-windows.txt")"

step "a mission file in missions\\ beside the portable game: listed in Murray's request office"
# On Linux: the office without the file and with it, in a folder of the
# generated data. On Windows: karsolde-replay.exe, which plays in the current
# folder, started in the zip's folder, so that the data, the save and the
# missions are those the portable game has beside itself.
custom_linux="$work/custom-linux"
rm -rf "$custom_linux" && mkdir -p "$custom_linux/sav"
"$build/karsolde-assets" "$custom_linux/data" >/dev/null
"$build/karsolde-content" save murray 1 >"$custom_linux/sav/01.sav"
(cd "$custom_linux" && "$build/karsolde-replay" "$here/custom-mission.replay") >/dev/null
mv "$custom_linux/office.png" "$custom_linux/office-without.png"
mkdir -p "$custom_linux/missions" && cp "$folder/first.stage" "$custom_linux/missions/"
(cd "$custom_linux" && "$build/karsolde-replay" "$here/custom-mission.replay") >/dev/null
! cmp -s "$custom_linux/office.png" "$custom_linux/office-without.png" ||
    fail "the Linux office showed the same with the mission file as without it"
rm -rf "$game/sav" "$game/missions" && mkdir -p "$game/sav" "$game/missions"
cp "$custom_linux/sav/01.sav" "$game/sav/"
cp "$folder/first.stage" "$game/missions/"
(cd "$game" && "$work/tools/karsolde-replay" "$here/custom-mission.replay") >/dev/null ||
    fail "custom-mission.replay with karsolde-replay.exe"
cmp -s "$custom_linux/office.png" "$game/office.png" ||
    fail "the portable game's office with missions\\first.stage differs from the Linux one"
rm -rf "$game/sav" "$game/missions" "$game/office.png"

step "karsolde.exe in a window, played by mouse"
# Wine's session of the replays had no display: the window needs a new one.
wineserver --wait
display=":$((90 + $$ % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
window_manager=""
trap 'wineserver --kill 2>/dev/null || true; [ -z "$window_manager" ] || kill $window_manager 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done

# start_program PROGRAM TITLE FOLDER WINDOWS-FOLDER ARGUMENT...: PROGRAM.exe
# started there, the id of its window whose title matches TITLE in $window
# once it shows ("" when none did within a minute), its process in $player.
start_program() {
    local program="$1" title="$2" dir="$3" windows_dir="$4"
    shift 4
    window=""
    [ -d "$dir" ] || return 0
    (cd "$dir" && exec wine "$windows_dir\\$program.exe" "$@") &
    player=$!
    for _ in $(seq 120); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | tail -1) && [ -n "$window" ] && break
        sleep 0.5
    done
    [ -n "$window" ] || { kill "$player" 2>/dev/null || true; wait "$player" 2>/dev/null || true; }
}
# start_game FOLDER WINDOWS-FOLDER ARGUMENT...: karsolde.exe, as start_program.
start_game() { start_program karsolde Karsolde "$@"; }
# still_title_cost: what the shown game costs over five seconds while it
# shows its title and nothing moves: the share of a core its process takes,
# and its memory. Told, never checked: it depends on the machine.
still_title_cost() {
    local pid ticks_before ticks_after
    pid=$(xdotool getwindowpid "$window" 2>/dev/null) && [ -r "/proc/$pid/stat" ] || {
        echo "not measured (no process for the window)"
        return
    }
    ticks_before=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep 5
    ticks_after=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    echo "$(((ticks_after - ticks_before) * 100 / (5 * $(getconf CLK_TCK)))) % of a core," \
        "$(awk '/^VmRSS/ { print int($2 / 1024) }' "/proc/$pid/status") MB"
}
# close_game WHAT: the window closed as a window manager's close button does;
# fails unless karsolde.exe then exits with status 0.
close_game() {
    "$here/close-window.py" "$window" || fail "$1: the window could not be closed"
    local status=0
    wait "$player" || status=$?
    [ "$status" -eq 0 ] || fail "$1: the program exited with status $status"
}
# press_as_replay SCRIPT TOWN: the presses of the replay script clicked in
# the window, at the points the game's table of buttons gives (TOWN's menu
# for the town's), then its moves; each screen is given time to come up. As
# with a hand, the pointer rests on the button before the press (a button
# takes no press that comes with the move onto it, on Linux too) and the
# button is held down a moment.
press_as_replay() {
    local action point
    while read -r action point; do
        if [ "$action" = press ]; then
            xdotool mousemove --window "$window" $point sleep 0.3 mousedown 1 sleep 0.3 mouseup 1
        else
            xdotool mousemove --window "$window" $point
        fi
        sleep 2
    done < <("$build/karsolde-content" buttons | python3 -c '
import json, sys
buttons = json.load(sys.stdin)
at = {**buttons["screens"], **buttons["towns"][sys.argv[2]]}
for line in open(sys.argv[1]):
    words = line.split("#")[0].split()
    if words[:1] == ["press"]: print("press", *at[words[1]])
    if words[:1] == ["move"]: print("move", *words[1:3])
' "$1" "$2")
}
# setting NAME: its value in the game's karsolde.ini.
setting() { sed -n "s/^$1=//p" "$game/karsolde.ini" | tr -d '\r'; }

# The player's Pictures folder moved elsewhere, as OneDrive moves it.
windows_pictures='C:\写真 フォルダ'
pictures="$WINEPREFIX/drive_c/写真 フォルダ"
rm -rf "$pictures" && mkdir -p "$pictures"
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
    /v 'My Pictures' /t REG_EXPAND_SZ /d "$windows_pictures" /f >/dev/null 2>&1 ||
    fail "the Pictures folder could not be moved"
rm -rf "$game/sav" "$game/karsolde.ini"
start_game "$game" "$windows_game" --scale 1 --mute
if [ -z "$window" ]; then
    fail "karsolde.exe opened no window"
else
    # new-save.replay: new game, Ural, past the welcome, the save screen, slot 1.
    sleep 3
    press_as_replay "$here/new-save.replay" ural
    # F12, into the Pictures folder where Windows has it.
    xdotool key F12
    sleep 2
    ls "$pictures"/Karsolde/Karsolde-*.png >/dev/null 2>&1 ||
        fail "F12 saved no screenshot in the moved Pictures folder"
    close_game "played by mouse"
    [ -f "$game/sav/01.sav" ] || fail "karsolde.exe left no save in sav\\ beside itself"
    [ -f "$game/karsolde.ini" ] || fail "karsolde.exe left no karsolde.ini beside itself"
    [ ! -f "$game/sav/01.sav" ] || cmp -s "$game/sav/01.sav" "$folder/new/sav/01.sav" ||
        fail "the save made by clicking differs from the replay's"
fi

step "karsolde.exe started from another folder: the missions\\ beside it in Murray's request office"
# Started as a shortcut elsewhere starts it: the data, the save and the
# missions are found beside the program: the file that cannot be read is
# named in the log beside it, and the office's list, as F12 shoots it, has
# the player's row, which is gone once the file is taken away and the
# office entered again (it reads the folder each time). The settings of the
# play before are kept for the steps after.
[ ! -f "$game/karsolde.ini" ] || mv "$game/karsolde.ini" "$work/karsolde.ini"
rm -rf "$game/sav" "$game/missions" "$pictures/Karsolde" "$folder/elsewhere"
mkdir -p "$game/sav" "$game/missions" "$folder/elsewhere"
cp "$custom_linux/sav/01.sav" "$game/sav/"
cp "$folder/first.stage" "$game/missions/"
printf 'karsolde-stage 1\ntileset 99\n' >"$game/missions/broken.stage"
printf 'press office.back\npress town.office\nmove 161 147\n' >"$work/office-again.replay"
start_game "$folder/elsewhere" "$windows_game" --scale 1 --mute
if [ -z "$window" ]; then
    fail "karsolde.exe started from another folder opened no window"
else
    sleep 3
    press_as_replay "$here/custom-mission.replay" murray
    xdotool key F12
    sleep 2
    rm "$game/missions/first.stage"
    press_as_replay "$work/office-again.replay" murray
    xdotool key F12
    sleep 2
    close_game "started from another folder"
    grep -q 'mission file broken.stage left out' "$game/karsolde.log" ||
        fail "karsolde.exe read no missions\\ beside itself: $(cat "$game/karsolde.log")"
    mapfile -t shots < <(ls "$pictures"/Karsolde/Karsolde-*.png 2>/dev/null)
    if [ "${#shots[@]}" -ne 2 ]; then
        fail "F12 took ${#shots[@]} shots of the office, not 2"
    elif cmp -s "${shots[0]}" "${shots[1]}"; then
        fail "karsolde.exe's office showed the same with missions\\first.stage as without it"
    fi
fi
[ -z "$(ls -A "$folder/elsewhere")" ] || fail "karsolde.exe started elsewhere wrote $(ls "$folder/elsewhere") there"
rm -rf "$game/sav" "$game/missions" "$game/karsolde.ini"
[ ! -f "$work/karsolde.ini" ] || mv "$work/karsolde.ini" "$game/karsolde.ini"

step "karsolde-editor.exe in a window of its own, closed"
# Opened in the zip's folder as Explorer opens it, editing mission.stage
# there: its window at the editor's size, found by its title in either
# language, and closed as a window manager closes it.
rm -f "$game/mission.stage"
start_program karsolde-editor 'Mission Editor|任務エディタ' "$game" "$windows_game"
if [ -z "$window" ]; then
    fail "karsolde-editor.exe opened no window"
else
    sleep 2
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
    [ "$size" = 960x600 ] || fail "karsolde-editor.exe's window is $size, not 960x600"
    close_game "the editor's window"
fi
[ ! -e "$game/mission.stage" ] || fail "karsolde-editor.exe wrote mission.stage with nothing edited"

step "a missing fonts\\ or data\\: said in a message box in the player's language, and in the log"
# What the box says, as the log has it: Japanese for a Japanese Windows,
# which Wine takes from the locale (made here, the system may have none).
mkdir -p "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locale/ja_JP.UTF-8" ] || fail "no Japanese locale to run Wine in"
for missing in "fonts 文字を表示するためのフォントが見つからない ipam.ttf" \
    "data ゲームのデータ（data フォルダ）が見つからない \\data"; do
    read -r folder_name said place <<<"$missing"
    mv "$game/$folder_name" "$game/$folder_name.away"
    LOCPATH="$work/locale" LANG=ja_JP.UTF-8 start_game "$game" "$windows_game" --mute
    if [ -z "$window" ]; then
        fail "no $folder_name\\: no message box"
    else
        size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
        [ "$size" != 640x480 ] || fail "no $folder_name\\: the game's window opened, not a message box"
        sleep 1
        log=$(iconv -f UTF-8 -t UTF-8 "$game/karsolde.log" 2>/dev/null) || log=""
        [[ "$log" == *"$said"* ]] || fail "no $folder_name\\: the log holds no Japanese message: $log"
        [[ "$log" == *"インストールし直して"* ]] || fail "no $folder_name\\: the message says not what to do"
        [ "$(grep -c -F -- "$place" <<<"$log")" -le 2 ] ||
            fail "no $folder_name\\: the message names a place twice: $log"
        "$here/close-window.py" "$window" || xdotool key --window "$window" Return
        status=0
        wait "$player" || status=$?
        [ "$status" -eq 1 ] || fail "no $folder_name\\: karsolde.exe exited with status $status, not 1"
    fi
    mv "$game/$folder_name.away" "$game/$folder_name"
done

step "--version and a wrong command line, opened without a console: said in a message box"
# `start` opens the program as Explorer does: with no console and no output.
for case in "0 --version" "2 --scale 9"; do
    read -r expected arguments <<<"$case"
    # shellcheck disable=SC2086
    (cd "$game" && exec wine start /wait "$windows_game\\karsolde.exe" $arguments) >/dev/null 2>&1 &
    player=$!
    window=""
    for _ in $(seq 60); do
        window=$(xdotool search --onlyvisible --name Karsolde 2>/dev/null | tail -1) && [ -n "$window" ] && break
        sleep 0.5
    done
    if [ -z "$window" ]; then
        fail "$arguments without a console: no message box"
        kill "$player" 2>/dev/null || true
        wait "$player" 2>/dev/null || true
        continue
    fi
    "$here/close-window.py" "$window" || xdotool key --window "$window" Return
    status=0
    wait "$player" || status=$?
    [ "$status" -eq "$expected" ] || fail "$arguments without a console: exit status $status, not $expected"
done

step "three starts under a window manager: the window reopens where it closed"
openbox >/dev/null 2>&1 &
window_manager=$!
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.2; done
rm -f "$game/karsolde.ini"
places=()
for run in 1 2 3; do
    started=$(date +%s%N)
    start_game "$game" "$windows_game" --mute
    [ -n "$window" ] || { fail "start $run under openbox opened no window"; break; }
    shown_after=$((($(date +%s%N) - started) / 1000000))
    # Framed by openbox, and fitted by the game once framed.
    sleep 3
    [ "$run" != 1 ] || step "  the still title: the window after $shown_after ms, $(still_title_cost)"
    shown=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Position: \([0-9-]*,[0-9-]*\).*/\1/p')
    close_game "start $run under openbox"
    places+=("shown at $shown, closed at $(setting window_x),$(setting window_y)")
done
step "  ${places[*]}"
for run in 2 3; do
    [ "${places[run - 1]:-}" = "${places[0]}" ] ||
        fail "start $run: the window moved (${places[run - 1]:-none}; the first: ${places[0]})"
done
[ -n "$(setting window_x)" ] || fail "no window place was remembered under openbox"
kill $window_manager 2>/dev/null || true
wait $window_manager 2>/dev/null || true
window_manager=""

step "the installer: installed silently, played, uninstalled"
# A Windows folder variable of the prefix, as a Linux path.
windows_variable() { winepath -u "$(wine cmd /c echo "%$1%" | tr -d '\r')" 2>/dev/null; }
local_app_data=$(windows_variable LOCALAPPDATA)
app_data=$(windows_variable APPDATA)
installed="$local_app_data/Programs/Karsolde"
player_files="$app_data/Karsolde"
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Karsolde.lnk"
editor_shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/Karsolde Mission Editor.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Karsolde'
# uninstall ARGUMENT...: the uninstaller, which goes on from a copy of
# itself, is done once the folder it removes has gone.
uninstall() {
    wine "$installed/uninstall.exe" "$@" >/dev/null 2>&1 || fail "the uninstaller failed"
    for _ in $(seq 120); do [ -e "$installed" ] || break; sleep 0.5; done
    [ ! -e "$installed" ] || fail "the uninstaller left $(ls "$installed" | tr '\n' ' ')in its folder"
    [ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
    [ ! -e "$editor_shortcut" ] || fail "the uninstaller left the editor's Start-menu shortcut"
    ! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left its entry in Apps"
}
rm -rf "$installed" "$player_files"
wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed"
[ -f "$installed/karsolde.exe" ] && [ -d "$installed/data" ] && [ -d "$installed/fonts" ] ||
    fail "the installer put no game in $installed"
[ -f "$shortcut" ] || fail "the installer made no Start-menu shortcut"
[ -f "$installed/karsolde-editor.exe" ] || fail "the installer put no karsolde-editor.exe in $installed"
[ -d "$player_files/missions" ] || fail "the installer made no missions folder in %APPDATA%\\Karsolde"
# The editor's shortcut starts it in that folder: its working folder, in
# the shortcut's UTF-16 strings.
[ -f "$editor_shortcut" ] && python3 -c '
import sys
sys.exit(0 if "\\Karsolde\\missions".encode("utf-16-le") in open(sys.argv[1], "rb").read() else 1)
' "$editor_shortcut" || fail "the installer made no editor shortcut starting in the missions folder"
wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
    fail "the installer made no entry in Apps"
start_game "$installed" "$(winepath -w "$installed")" --mute
if [ -z "$window" ]; then
    fail "the installed karsolde.exe opened no window"
else
    sleep 2
    close_game "the installed game"
fi
[ -f "$player_files/karsolde.ini" ] || fail "the installed game kept no settings in %APPDATA%\\Karsolde"
[ ! -e "$installed/karsolde.ini" ] || fail "the installed game wrote its settings beside itself"
mkdir -p "$player_files/sav" && cp "$folder/new/sav/01.sav" "$player_files/sav/"
uninstall /S
[ -f "$player_files/sav/01.sav" ] && [ -f "$player_files/karsolde.ini" ] ||
    fail "the silent uninstall removed the player's saves or settings"
wine "$setup" /S >/dev/null 2>&1 || fail "the installer failed the second time"
uninstall /S /REMOVESAVES
[ ! -e "$player_files" ] || fail "the uninstall with /REMOVESAVES kept the player's files"

if [ "$failures" -gt 0 ]; then
    echo "windows-test: $failures check(s) failed" >&2
    exit 1
fi
echo "windows-test: all passed"
