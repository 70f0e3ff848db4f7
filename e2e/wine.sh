#!/usr/bin/env bash
# The Windows package as a user gets it, under Wine: unzipped into a fresh
# Wine prefix and started from there on the real windows platform, on an Xvfb
# server this script starts and stops. The start-up window appears at its
# place; Tab and Space open a generator; typing changes its overlay; Esc
# closes it and the focus is back on its button; the contact button hands the
# exact address to the handler registered for the tencent: scheme (a logging
# stand-in: Wine has none); the joke box ends the program with status 0.
# Screenshots for a person to look at go to BUILD/screenshots/.
#
#   e2e/wine.sh PACKAGE.zip BUILD
set -euo pipefail
source "$(dirname "$0")/lib.sh"

ZIP="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
BUILD="$(cd "$2" && pwd)"
MAIN="溪岚头像大全- by霁川"
GEN="头像生成器- by霁川"
BOX="霁川最帅"
URI='tencent://AddContact/?fromId=45&fromSubId=1&subcmd=all&uin=517284963&website='

require_tools
ARTIFACTS="$BUILD/wine-e2e"
SHOTS="$BUILD/screenshots"
rm -rf "$ARTIFACTS" "$SHOTS"
mkdir -p "$ARTIFACTS" "$SHOTS"

export WINEPREFIX="$ARTIFACTS/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
export WINELOADER=/usr/lib/wine/wine64
WINE=/usr/lib/wine/wine64

server="$ARTIFACTS/xvfb"
cleanup() {
    local rc=$?
    stop_app
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    xvfb_stop "$server"
    exit $rc
}
trap cleanup EXIT
xvfb_start "$server" || fail "Xvfb did not start"
DISPLAY=":$(cat "$server/display")"
export DISPLAY

note "a fresh Wine prefix"
"$WINE" wineboot -i >/dev/null 2>&1
/usr/lib/wine/wineserver -w
drive_c="$WINEPREFIX/drive_c"
unzip -q "$ZIP" -d "$drive_c"
folder="$(basename "$ZIP" .zip)"
[[ -f "$drive_c/$folder/xilan-avatars.exe" ]] || fail "the zip has no $folder/xilan-avatars.exe"

# The tencent: handler, logging what it is handed. Registered for the whole
# prefix (HKEY_CLASSES_ROOT): Wine does not look in the user's classes.
x86_64-w64-mingw32-gcc-posix -municode -mwindows -O2 -static \
    -o "$drive_c/uri-logger.exe" "$E2E_DIR/wine_uri_logger.c"
"$WINE" reg add 'HKCR\tencent' /ve /d 'URL:tencent' /f >/dev/null
"$WINE" reg add 'HKCR\tencent' /v 'URL Protocol' /d '' /f >/dev/null
"$WINE" reg add 'HKCR\tencent\shell\open\command' /ve \
    /d '"C:\uri-logger.exe" "%1"' /f >/dev/null
/usr/lib/wine/wineserver -w
uri_log="$ARTIFACTS/uri.log"
: >"$uri_log"

# Starts the program from C:\FOLDER (the unzipped package unless given).
start_wine_app() {
    local from="${1:-$folder}"
    (cd "$drive_c/$from" &&
        exec env XILAN_URI_LOG="Z:${uri_log//\//\\}" "$WINE" "C:\\$from\\xilan-avatars.exe" \
            >>"$ARTIFACTS/program.log" 2>&1 </dev/null) &
    APP_PID=$!
}

# Wine leaves the frame and the title bar to a window manager, and on a server
# without one shows only the rest of the window, by its own metrics: about
# the client area. Fails unless window ID's X window lies within the outer
# rectangle X,Y WxH (give or take the pixel of Wine's border), below a title
# bar's height, and centred across it.
expect_within_outer() {
    local id="$1" what="$2" ox="$3" oy="$4" ow="$5" oh="$6" x y w h
    read -r x y w h <<<"$(window_geometry "$id")"
    note "$what: X window at $x,$y size ${w}x$h, outer rectangle $ox,$oy ${ow}x$oh"
    ((x >= ox - 1 && x + w <= ox + ow + 1 && y > oy && y + h <= oy + oh + 1)) ||
        fail "$what: the window at $x,$y size ${w}x$h is not inside the outer rectangle $ox,$oy ${ow}x$oh"
    ((y - oy <= 40 && ow - w <= 8 && oh - h <= 40)) ||
        fail "$what: the window at $x,$y size ${w}x$h leaves more than a frame of the outer rectangle $ox,$oy ${ow}x$oh"
    (((2 * x + w) - (2 * ox + ow) <= 2 && (2 * ox + ow) - (2 * x + w) <= 2)) ||
        fail "$what: the window at $x,$y size ${w}x$h is not centred in the outer rectangle $ox,$oy ${ow}x$oh"
}

# Screenshot of a whole window, for people and for comparisons.
shoot() {
    local out="$1" id="$2" x y w h
    read -r x y w h <<<"$(window_geometry "$id")"
    shot_stable "$out" "$x" "$y" "$w" "$h"
}

note "start-up"
xdotool mousemove 0 0 # no button shown hovered in the screenshots
start_wine_app
main=$(wait_window "$MAIN" 60)
expect_within_outer "$main" "start-up window" 259 274 505 220
shoot "$SHOTS/main-window.png" "$main"

note "a generator by keyboard: Tab to 开花头像生成, Space"
press "$main" Tab space
gen=$(wait_window "$GEN" 30)
expect_within_outer "$gen" "BloomWindow" 364 208 295 351
shoot "$SHOTS/bloom-before.png" "$gen"
# Owned by the program's invisible owner, the generator has no taskbar
# entry: Wine says so to X11 window managers as Windows does to its taskbar.
xprop -id "$gen" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "BloomWindow would have a taskbar entry: $(xprop -id "$gen" _NET_WM_STATE)"
note "BloomWindow has no taskbar entry of its own"
read -r gx gy _ <<<"$(window_geometry "$gen")"
# 编辑框1, the first of the tab order, has the focus and feeds 透明标签1 at
# 138,39 (72 x 56) in the client area.
before="$ARTIFACTS/overlay-before.png"
after="$ARTIFACTS/overlay-after.png"
shot_stable "$before" $((gx + 16)) $((gy + 8)) 256 232
type_text "$gen" "Li"
shot_stable "$after" $((gx + 16)) $((gy + 8)) 256 232
shoot "$SHOTS/bloom-typed.png" "$gen"
read -r inside outside _ <<<"$(changed_pixels "$before" "$after" $((138 - 16)) $((39 - 8)) 72 56 1)"
note "typing changed $inside pixels in the overlay's area, $outside elsewhere in the picture"
[[ "$inside" -gt 0 ]] || fail "typing into the generator changed nothing in its overlay"
[[ "$outside" -eq 0 ]] || fail "typing changed $outside pixels of the picture outside the overlay"

note "Esc closes it; the focus is back on its button"
press "$gen" Escape
wait_window_gone "$gen" "BloomWindow"
main=$(wait_window "$MAIN" 10)
press "$main" space
gen=$(wait_window "$GEN" 30)
expect_within_outer "$gen" "BloomWindow, opened again" 364 208 295 351
press "$gen" Escape
wait_window_gone "$gen" "BloomWindow"

note "the contact button: Tab four more times to 联系霁川, Space twice"
main=$(wait_window "$MAIN" 10)
press "$main" Tab Tab Tab Tab space
for ((i = 0; i < 100; i++)); do
    [[ $(wc -l <"$uri_log") -ge 1 ]] && break
    sleep 0.1
done
press "$main" space
for ((i = 0; i < 100; i++)); do
    [[ $(wc -l <"$uri_log") -ge 2 ]] && break
    sleep 0.1
done
expected="\"C:\\uri-logger.exe\" \"$URI\""
while IFS= read -r line; do
    line="${line%$'\r'}"
    [[ "$line" == "$expected" ]] || fail "the tencent: handler was started as: $line"$'\n'"expected: $expected"
done <"$uri_log"
[[ $(wc -l <"$uri_log") -eq 2 ]] || fail "the tencent: handler ran $(wc -l <"$uri_log") times, expected 2"
note "the handler got the exact address, twice"
app_running || fail "the program ended after the contact button"

note "the joke box, then the end"
press "$main" Tab Tab Tab space
box=$(wait_window "$BOX" 20)
shoot "$SHOTS/joke-box.png" "$box"
press "$box" Return
wait_app_exit 30
[[ "$APP_STATUS" == 0 ]] || fail "the program ended with status $APP_STATUS, expected 0"
note "the program ended with status 0"
# A zip with no DLL in it is the program as one file, which must also start
# the way many users start it: double-clicked inside the zip, when the
# archive tool extracts that one file alone into a temporary folder.
if ! unzip -Z1 "$ZIP" | grep -qi '\.dll$'; then
    note "the program file alone in an empty folder, as an archive tool extracts it"
    mkdir "$drive_c/lone"
    cp "$drive_c/$folder/xilan-avatars.exe" "$drive_c/lone/"
    start_wine_app lone
    main=$(wait_window "$MAIN" 60)
    expect_within_outer "$main" "start-up window of the lone program file" 259 274 505 220
    shoot "$SHOTS/lone-program.png" "$main"
    stop_app
fi
rm -f "$before" "$after"
note "screenshots in $SHOTS"
