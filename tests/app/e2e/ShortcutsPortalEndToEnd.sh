#!/bin/sh
# Global shortcuts through the desktop portal: the real program under Xvfb, on a private
# session bus where a stand-in portal (PortalStandIn.py) serves the host registry and the
# GlobalShortcuts interface. Halvix registers its id before anything else, creates a
# session, lists the shortcuts and binds only those missing; each Activated runs its
# action up to the stand-in browser; a restarted portal gets a new session and binds
# nothing again; --shortcuts opens the desktop's dialog and prints the keys.
# Usage: ShortcutsPortalEndToEnd.sh <halvix>
set -eu
HALVIX=$1
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../../support/EndToEnd.sh"
e2e_require Xvfb xdotool xwininfo xclip dbus-daemon gdbus
/usr/bin/python3 -c 'import dbus, gi' 2>/dev/null || { echo "SKIP: python3-dbus or python3-gi is missing"; exit 77; }
e2e_begin
e2e_stand_in_browser
export XDG_CONFIG_HOME="$WORK/config"
E2E_LOGS="halvix portal"
e2e_xvfb

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >"$WORK/bus.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "test -s '$WORK/bus'"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORK/bus")
export DBUS_SESSION_BUS_ADDRESS

start_portal() {
    /usr/bin/python3 "$HERE/PortalStandIn.py" "$WORK/portal.log" "$WORK/portal.state" >>"$WORK/portal.log" 2>&1 &
    PORTAL=$!
    PIDS="$PIDS $PORTAL"
    wait_for "[ \$(grep -c '^ready' '$WORK/portal.log') -eq $1 ]"
}
calls() { grep -v -e '^ready' -e '^Activated' "$WORK/portal.log" | tr '\n' ';'; }
activate() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop \
        --method test.PortalStandIn.Activate "$1" >/dev/null || fail "Activate $1"
}

start_portal 1
"$HALVIX" >"$WORK/halvix.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "grep -q '^BindShortcuts' '$WORK/portal.log'"
[ "$(calls)" = "Register org.mervik.Halvix;CreateSession;ListShortcuts;BindShortcuts repeat,search-selection,menu;" ] ||
    fail "calls: $(calls)"

# Each shortcut runs its action: the last search again with the clipboard's text, the
# selection with the search chosen last (then, after the restart, the menu at the pointer).
printf 'copied text' | xclip -selection clipboard
"$HALVIX" --search altavista || fail "--search"
wait_for "[ \$(opened) -eq 1 ]"
printf 'copied again' | xclip -selection clipboard
activate repeat
wait_for "[ \$(opened) -eq 2 ]"
last_opened | grep -q '/cgi-bin/query?.*&q=copied again&' || fail "repeat: $(last_opened)"
printf 'selected words' | xclip -selection primary
activate search-selection
wait_for "[ \$(opened) -eq 3 ]"
last_opened | grep -q '/cgi-bin/query?.*&q=selected words&' || fail "search-selection: $(last_opened)"

# The portal restarts: a new session, the shortcuts listed as bound, none bound again.
e2e_end "$PORTAL"
start_portal 2
wait_for "[ \$(grep -c '^ListShortcuts' '$WORK/portal.log') -eq 2 ]"
[ "$(calls)" = "Register org.mervik.Halvix;CreateSession;ListShortcuts;BindShortcuts repeat,search-selection,menu;Register org.mervik.Halvix;CreateSession;ListShortcuts;" ] ||
    fail "calls after the restart: $(calls)"
printf 'after restart' | xclip -selection clipboard
activate repeat
wait_for "[ \$(opened) -eq 4 ]"
last_opened | grep -q 'after restart' || fail "repeat after the restart: $(last_opened)"
popup() { xdotool search --onlyvisible --class halvix | while read -r w; do xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"; done | grep -q .; }
activate menu
wait_for popup
xdotool key Escape
wait_for "! popup"

# --shortcuts: the desktop's dialog, and the keys as the desktop describes them.
"$HALVIX" --shortcuts >"$WORK/shortcuts.out" 2>&1 || fail "--shortcuts: $(cat "$WORK/shortcuts.out")"
grep -q '^ConfigureShortcuts' "$WORK/portal.log" || fail "no dialog opened: $(calls)"
grep -q 'Meta+LOGO+SHIFT+s.*Search the selection' "$WORK/shortcuts.out" || fail "--shortcuts: $(cat "$WORK/shortcuts.out")"
grep -q 'halvix --repeat' "$WORK/shortcuts.out" || fail "--shortcuts names no action: $(cat "$WORK/shortcuts.out")"
[ "$(grep -c '^BindShortcuts' "$WORK/portal.log")" -eq 1 ] || fail "--shortcuts bound: $(calls)"
echo "1 passed, 0 failed"
