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
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb trayer xdotool xwininfo
e2e_begin
e2e_stand_in_browser
e2e_xvfb
e2e_trayer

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
wait_for "! holds_sqlite $HALVIX_PID" # its settings read, the program idles without their engine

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
