#!/bin/sh
# Global shortcuts by key grabs: the real program under Xvfb without a session bus. The
# keys come from the settings registry (one changed there with halvix-registry, the others
# written with their defaults); each pressed key runs its action up to the stand-in
# browser, also with CapsLock on; a second Halvix, which finds the keys held by the first,
# says so in one message box.
# Usage: ShortcutsX11EndToEnd.sh <halvix> <halvix-registry>
set -eu
HALVIX=$1
REGISTRY=$2
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb xdotool xwininfo xclip
e2e_begin
e2e_stand_in_browser
export XDG_CONFIG_HOME="$WORK/config"
unset DBUS_SESSION_BUS_ADDRESS
e2e_xvfb

"$REGISTRY" set 'HKLM\SOFTWARE\mervik\Halvix\Shortcuts' Repeat 'CTRL+ALT+r' || fail "halvix-registry set"
printf 'copied text' | xclip -selection clipboard
"$HALVIX" --search altavista >"$WORK/halvix.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "[ \$(opened) -eq 1 ]"
"$REGISTRY" list 'HKLM\SOFTWARE\mervik\Halvix\Shortcuts' >"$WORK/keys" || fail "halvix-registry list"
grep -q 'LOGO+SHIFT+s' "$WORK/keys" && grep -q 'CTRL+ALT+r' "$WORK/keys" || fail "stored keys: $(cat "$WORK/keys")"

printf 'copied again' | xclip -selection clipboard
xdotool key ctrl+alt+r
wait_for "[ \$(opened) -eq 2 ]"
last_opened | grep -q '/cgi-bin/query?.*&q=copied again&' || fail "repeat: $(last_opened)"
printf 'selected words' | xclip -selection primary
xdotool key Caps_Lock key super+shift+s key Caps_Lock
wait_for "[ \$(opened) -eq 3 ]"
last_opened | grep -q '/cgi-bin/query?.*&q=selected words&' || fail "search-selection: $(last_opened)"
xdotool search --onlyvisible --name '^Halvix$' >/dev/null && fail "a message box at start"

# A second Halvix of its own (another runtime folder and registry) finds the keys taken.
mkdir -m 700 "$WORK/run2"
XDG_RUNTIME_DIR="$WORK/run2" HALVIX_REGISTRY="$WORK/registry2.db" "$HALVIX" >"$WORK/second.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "xdotool search --onlyvisible --name '^Halvix\$'"
sleep 0.5 # a second report would have come by now
[ "$(xdotool search --onlyvisible --name '^Halvix$' | wc -l)" -eq 1 ] || fail "more than one message box"
# The first keeps its keys.
xdotool key ctrl+alt+r
wait_for "[ \$(opened) -eq 4 ]"
echo "1 passed, 0 failed"
