#!/bin/sh
# The real program under Xvfb with a window manager (twm) and no notification area: the
# window is shown at start; Ctrl+V in the history box pastes the clipboard's text (which
# the box's change rule copies back); "OK" and minimising leave the window iconified,
# never withdrawn, and a later start brings it back; SIGTERM ends the program through
# FormClose, which stores the settings.
# Usage: NoTrayEndToEnd.sh <halvix> <halvix-registry>
set -eu
E2E_LOGS="halvix twm"
HALVIX=$1
REGTOOL=$2
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb twm xdotool xwininfo xprop xclip
e2e_begin
# New windows are placed without asking the user to place them; the fonts are Xvfb's own.
printf 'RandomPlacement\nUsePPosition "on"\n' >"$WORK/twmrc"
for font in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do echo "$font \"fixed\"" >>"$WORK/twmrc"; done

e2e_xvfb
twm -f "$WORK/twmrc" >"$WORK/twm.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "xwininfo -root -children | grep -qE '[1-9][0-9]* childr?e?n?'" # twm's own windows

"$HALVIX" >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"

window() { xdotool search --name '^Halvix - Properties$' | head -n 1; }
state() { xprop -id "$(window)" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'; }
wait_for "[ \"\$(state)\" = Normal ]"
W=$(window)
# Clicks at a point of the window's client area.
client() { xwininfo -id "$W" | sed -n "s/.*$1: *//p"; }
click_at() {
    xdotool mousemove $(($(client 'Absolute upper-left X') + $1)) $(($(client 'Absolute upper-left Y') + $2)) click 1
}
clipboard() { xclip -selection clipboard -o 2>/dev/null || true; }
set_clipboard() { printf '%s' "$1" | xclip -selection clipboard -i; wait_for "[ \"\$(clipboard)\" = '$1' ]"; }

# Ctrl+V in the history box (left 24, top 54 on the search page, below the tabs).
set_clipboard "pasted words"
click_at 60 88
# twm gives the focus as the pointer enters; keys go out only once the window has it.
wait_for "[ \"\$(xdotool getwindowfocus)\" = '$W' ]"
xdotool key ctrl+v
wait_for "[ \"\$(clipboard)\" = 'pasted words' ]"
set_clipboard "other words"
xdotool key Return # copies the box's text: what the paste put there
wait_for "[ \"\$(clipboard)\" = 'pasted words' ]" || fail "the box holds: $(clipboard)"

# "OK" (right of the bottom panel) and minimising iconify; a later start restores.
click_at $(($(client Width) - 185 + 100 + 30)) $(($(client Height) - 44 + 14 + 12))
wait_for "[ \"\$(state)\" = Iconic ]"
"$HALVIX" || fail "the second start failed"
wait_for "[ \"\$(state)\" = Normal ]"
xdotool windowminimize "$W"
wait_for "[ \"\$(state)\" = Iconic ]"
sleep 0.5 # the program has had its chance to withdraw the window: it must not
[ "$(state)" = Iconic ] || fail "the minimised window is $(state)"
"$HALVIX" || fail "the third start failed"
wait_for "[ \"\$(state)\" = Normal ]"

kill -TERM "$HALVIX_PID"
wait "$HALVIX_PID" || fail "the program ended with an error: $(cat "$WORK/halvix.log")"
"$REGTOOL" list 'HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties' >"$WORK/values" 2>&1 || true
grep -q 'frmProperties.Width' "$WORK/values" || fail "settings not stored: $(cat "$WORK/values")"
echo "1 passed, 0 failed"
