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
for tool in Xvfb dbus-run-session gdbus xdotool xwininfo xclip; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${HALVIX_E2E_BUS:-}" ]; then
    HALVIX_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
. "$(dirname "$0")/StatusNotifierHost.sh"

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$WORK/halvix.log" ] && cat "$WORK/halvix.log"; exit 1; }
# Polls a condition (a shell command) up to 30 seconds; the program's own pace decides.
wait_for() {
    tries=300
    until eval "$1" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "timed out waiting for: $1"
        sleep 0.1
    done
}
opened() { if [ -f "$WORK/opened" ]; then wc -l <"$WORK/opened"; else echo 0; fi; }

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
