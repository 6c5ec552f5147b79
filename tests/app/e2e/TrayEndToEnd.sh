#!/bin/sh
# The real program under Xvfb with a tray host (trayer), driven with xdotool: it starts
# with no window and one tray icon; a left click shows "Halvix - Properties"; a second
# start shows the running one and ends; a search opens the address (a stand-in xdg-open
# records it); a double click after it runs the search twice (the click, then the menu's
# default item); the tray menu's "&Exit" ends the program, and the settings are stored;
# started again, a search and then SIGTERM store the history too.
# Usage: TrayEndToEnd.sh <halvix> <halvix-registry>
set -eu
HALVIX=$1
REGTOOL=$2
for tool in Xvfb trayer xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Polls a condition (a shell command) up to 30 seconds; the program's own pace decides.
wait_for() {
    tries=300
    until eval "$1" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "timed out waiting for: $1"
        sleep 0.1
    done
}

mkdir -m 700 "$WORK/run" "$WORK/home" "$WORK/bin"
export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home" HALVIX_REGISTRY="$WORK/registry.db"
export HALVIX_BROWSER=xdg-open PATH="$WORK/bin:$PATH"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$1" >>"$WORK/opened"
STUB
chmod +x "$WORK/bin/xdg-open"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
PIDS="$!"
wait_for "test -s '$WORK/display'"
export DISPLAY=":$(cat "$WORK/display")"
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
PIDS="$PIDS $!"
wait_for "xdotool search --name '^panel$'"

"$HALVIX" >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"

# The icon: a small window named and classed halvix, embedded in the tray host's panel.
icons() {
    xwininfo -root -tree | grep '"halvix": ("halvix" "halvix")' |
        awk '{ split($5, s, /[x+]/); if (s[1] <= 48 && s[2] <= 48) print }'
}
wait_for "[ -n \"\$(icons)\" ]"
[ "$(icons | wc -l)" -eq 1 ] || fail "expected one tray icon: $(icons)"
geometry=$(icons | grep -oE '[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+$')
size=${geometry%%+*}
absolute=$(echo "$geometry" | awk '{print $2}')
X=$(echo "$absolute" | cut -d+ -f2); Y=$(echo "$absolute" | cut -d+ -f3)
X=$((X + ${size%x*} / 2)); Y=$((Y + ${size#*x} / 2))
visible_window() { xdotool search --onlyvisible --name '^Halvix - Properties$'; }
visible_window >/dev/null && fail "a window is shown at start"

xdotool mousemove "$X" "$Y" click 1
wait_for visible_window

# A second start shows the running instance's window and ends; still one icon.
"$HALVIX" || fail "the second start failed"
kill -0 "$HALVIX_PID" || fail "the first instance ended"
[ "$(icons | wc -l)" -eq 1 ] || fail "a second icon appeared"

# The open menu: the popup window (override-redirect) that a right click brings.
open_menu() {
    xdotool mousemove "$X" "$Y" click 3
    wait_for "xdotool search --onlyvisible --class halvix | while read w; do xwininfo -id \$w | grep -q 'Override Redirect State: yes' && echo \$w; done | grep -q ."
    MENU=$(xdotool search --onlyvisible --class halvix | while read w; do xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"; done | head -n 1)
}
choose_from_bottom() { # the item that many pixels above the menu's bottom edge
    eval "$(xdotool getwindowgeometry --shell "$MENU")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - $1)) click 1
}

ICON_X=$X; ICON_Y=$Y
X=$ICON_X; Y=$ICON_Y; open_menu
choose_from_bottom 57 # "DejaNews", above the separator, "&Properties" and "&Exit"
X=$ICON_X; Y=$ICON_Y
wait_for "test -s '$WORK/opened'"
grep -q '^http://www.dejanews.com/dnquery.xp?QRY=' "$WORK/opened" || fail "unexpected address: $(cat "$WORK/opened")"

xdotool mousemove "$X" "$Y" click --repeat 2 --delay 80 1
wait_for "[ \$(wc -l <'$WORK/opened') -eq 3 ]"

X=$ICON_X; Y=$ICON_Y; open_menu
choose_from_bottom 11 # "&Exit"
wait_for "! kill -0 $HALVIX_PID"
wait "$HALVIX_PID" || fail "the program ended with an error: $(cat "$WORK/halvix.log")"
"$REGTOOL" list 'HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties' >"$WORK/values" 2>&1 || true
grep -q 'frmProperties.cmbClipBoard.Items.Text' "$WORK/values" || fail "settings not stored: $(cat "$WORK/values")"

# The session ends the program with SIGTERM: the search made before it is in the history.
"$HALVIX" >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for "[ -n \"\$(icons)\" ]"
if command -v xclip >/dev/null; then
    printf 'ended by the session' | xclip -selection clipboard -i
    wait_for "[ \"\$(xclip -selection clipboard -o)\" = 'ended by the session' ]"
    QUERY='ended by the session'
else
    QUERY=''
fi
X=$ICON_X; Y=$ICON_Y; open_menu
choose_from_bottom 57
wait_for "[ \$(wc -l <'$WORK/opened') -eq 4 ]"
kill -TERM "$HALVIX_PID"
wait "$HALVIX_PID" || fail "SIGTERM ended the program with an error: $(cat "$WORK/halvix.log")"
"$REGTOOL" list 'HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties' >"$WORK/values" 2>&1 || true
grep -q "frmProperties.cmbClipBoard.Items.Text\"=\"$QUERY" "$WORK/values" || fail "history not stored at SIGTERM: $(cat "$WORK/values")"
echo "1 passed, 0 failed"
