#!/bin/sh
# The real program under Xvfb where a StatusNotifier watcher serves the tray (a watcher of
# the test's own; the test plays the host over D-Bus, in a private session bus): the
# program registers its item and exports the search menu; reading it runs the menu's
# rebuilding first (the default list, "&Properties" marked); a chosen entry searches the
# clipboard text; Activate repeats the search; a menu closed without a choice makes the
# next Activate show the window; ContextMenu opens the program's own popup at the pointer;
# "&Exit" from the exported menu ends the program with its settings stored.
# Usage: StatusNotifierX11EndToEnd.sh <halvix> <halvix-registry> <status-notifier-watcher>
set -eu
HALVIX=$1
REGTOOL=$2
WATCHER=$3
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb dbus-run-session gdbus xdotool xwininfo xclip
if [ -z "${HALVIX_E2E_BUS:-}" ]; then
    HALVIX_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/../../support/StatusNotifierHost.sh"

e2e_begin
e2e_stand_in_browser
e2e_xvfb
"$WATCHER" >"$WORK/watcher.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "grep -q ready '$WORK/watcher.log'"

"$HALVIX" >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for sni_find_item
sni_find_menu || fail "the item exports no menu"
visible_window() { xdotool search --onlyvisible --name '^Halvix - Properties$'; }
visible_window >/dev/null && fail "a window is shown at start"

printf 'sni-x11' | xclip -selection clipboard -quiet >/dev/null 2>&1 &
PIDS="$PIDS $!"
LAYOUT=$(menu_open) || fail "the menu could not be read"
[ "$(menu_shape "$LAYOUT")" = "$DEFAULT_MENU" ] || fail "unexpected menu:
$LAYOUT"
menu_choose "$LAYOUT" DejaNews || fail "no DejaNews entry"
wait_for "[ \$(opened) -eq 1 ]"
grep -q '^http://www.dejanews.com/dnquery.xp?QRY=sni-x11&' "$WORK/opened" ||
    fail "unexpected address: $(cat "$WORK/opened")"

# Activate repeats the chosen entry's search.
sni_call Activate 0 0 || fail "Activate failed"
wait_for "[ \$(opened) -eq 2 ]"
visible_window >/dev/null && fail "Activate showed the window instead of repeating the search"

# The menu was opened (and closed) above: the next Activate shows the window.
sleep 1 # beyond the double-click interval, so the next Activate is a click of its own
menu_open >/dev/null
menu_dismiss
sni_call Activate 0 0
wait_for visible_window
[ "$(opened)" -eq 2 ] || fail "a search ran after the menu was opened"

# A host that draws no menu asks for it: the program's own popup opens at the pointer.
popup() {
    xdotool search --onlyvisible --class halvix | while read -r w; do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"
    done | grep -q .
}
xdotool mousemove 500 300
sni_call ContextMenu 500 300
wait_for popup
xdotool key Escape
wait_for "! popup"

LAYOUT=$(menu_open)
menu_choose "$LAYOUT" _Exit || fail "no Exit entry"
wait_for "! kill -0 $HALVIX_PID"
wait "$HALVIX_PID" || fail "the program ended with an error"
"$REGTOOL" list 'HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties' >"$WORK/values" 2>&1 || true
grep -q 'frmProperties.cmbClipBoard.Items.Text' "$WORK/values" || fail "settings not stored: $(cat "$WORK/values")"
echo "1 passed, 0 failed"
