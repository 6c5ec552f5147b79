#!/bin/sh
# The real program's command line under Xvfb with a tray host (trayer): a wrong option and
# --help need no display, and help that cannot be printed fails; --autostart writes and
# removes the entry; with no instance running, --search starts Halvix and searches; then
# --repeat, --search, --search-selection (the primary selection that xclip set), --show and
# --menu go to the running instance and return at once; a stopped instance makes a later
# start give up after its time-out and say so.
# Usage: CommandLineEndToEnd.sh <halvix>
set -eu
HALVIX=$1
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb trayer xdotool xwininfo xclip
e2e_begin
e2e_stand_in_browser
export XDG_CONFIG_HOME="$WORK/config"
unset DISPLAY

# Without a display: a wrong option, help, autostart.
status=0; "$HALVIX" --bogus >"$WORK/out" 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "--bogus ended with $status, not 2"
grep -q "unknown option '--bogus'" "$WORK/err" && grep -q '^usage: halvix' "$WORK/err" || fail "no usage: $(cat "$WORK/err")"
"$HALVIX" --help >"$WORK/out" || fail "--help failed"
for option in --repeat --menu '--search CAPTION' --search-selection --show '--autostart on'; do
    grep -q -- "$option" "$WORK/out" || fail "--help does not list $option"
done
# Help that cannot be printed is a failure (a copy of /dev/full, where a device can be made).
if mknod "$WORK/full" c 1 7 2>/dev/null; then
    status=0; "$HALVIX" --help >"$WORK/full" 2>"$WORK/err" || status=$?
    [ "$status" -eq 1 ] || fail "--help to a full device ended with $status, not 1"
    grep -q "Cannot write the standard output: No space left on device" "$WORK/err" || fail "message: $(cat "$WORK/err")"
fi
"$HALVIX" --autostart on >/dev/null || fail "--autostart on failed"
entry="$XDG_CONFIG_HOME/autostart/org.mervik.Halvix.desktop"
grep -qx "Exec=$(readlink -f "$HALVIX")" "$entry" || fail "unexpected entry: $(cat "$entry")"
"$HALVIX" --autostart off >/dev/null || fail "--autostart off failed"
[ ! -e "$entry" ] || fail "the entry stayed"

e2e_xvfb
e2e_trayer

# No instance: this start is the instance, and searches once it runs.
printf 'first query' | xclip -selection clipboard
"$HALVIX" --search altavista >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for "[ \$(opened) -eq 1 ]"
grep -q '/cgi-bin/query?.*&q=first query&' "$WORK/opened" || fail "unexpected address: $(cat "$WORK/opened")"

# The running instance takes each action; each command returns at once.
printf 'second' | xclip -selection clipboard
"$HALVIX" --repeat || fail "--repeat failed"
wait_for "[ \$(opened) -eq 2 ]"
tail -n 1 "$WORK/opened" | grep -q '&q=second&' || fail "--repeat: $(tail -n 1 "$WORK/opened")"
"$HALVIX" --search=DEJANEWS || fail "--search failed"
wait_for "[ \$(opened) -eq 3 ]"
tail -n 1 "$WORK/opened" | grep -q 'dnquery.xp?QRY=second&' || fail "--search: $(tail -n 1 "$WORK/opened")"
# The primary selection (text marked, not copied) with the search chosen last, then by
# caption; a later --repeat takes the clipboard's text again.
printf 'marked text' | xclip -selection primary
"$HALVIX" --search-selection || fail "--search-selection failed"
wait_for "[ \$(opened) -eq 4 ]"
tail -n 1 "$WORK/opened" | grep -q 'dnquery.xp?QRY=marked text&' || fail "--search-selection: $(tail -n 1 "$WORK/opened")"
"$HALVIX" --search-selection AltaVista || fail "--search-selection AltaVista failed"
wait_for "[ \$(opened) -eq 5 ]"
tail -n 1 "$WORK/opened" | grep -q '&q=marked text&' || fail "--search-selection AltaVista: $(tail -n 1 "$WORK/opened")"
"$HALVIX" --repeat || fail "--repeat failed"
wait_for "[ \$(opened) -eq 6 ]"
tail -n 1 "$WORK/opened" | grep -q '&q=second&' || fail "--repeat after the selection: $(tail -n 1 "$WORK/opened")"

visible_window() { xdotool search --onlyvisible --name '^Halvix - Properties$'; }
visible_window >/dev/null && fail "a window is shown before --show"
"$HALVIX" --show || fail "--show failed"
wait_for visible_window

popup() { xdotool search --onlyvisible --class halvix | while read -r w; do xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"; done | grep -q .; }
xdotool mousemove 500 400
"$HALVIX" --menu || fail "--menu failed"
wait_for popup
xdotool key Escape
kill -0 "$HALVIX_PID" || fail "the instance ended"

# A stopped instance: the later start gives up after its time-out, with exit code 1, and
# the instance does not act on it once it goes on.
kill -STOP "$HALVIX_PID"
status=0; "$HALVIX" --search AltaVista 2>"$WORK/err" || status=$?
kill -CONT "$HALVIX_PID"
[ "$status" -eq 1 ] || fail "the start ended with $status while the instance was stopped"
grep -q "The running Halvix (process $HALVIX_PID) does not answer" "$WORK/err" || fail "message: $(cat "$WORK/err")"
"$HALVIX" --search DejaNews || fail "the instance does not answer after it went on"
wait_for "[ \$(opened) -eq 7 ]"
tail -n 1 "$WORK/opened" | grep -q 'dnquery.xp' || fail "the search of the start that gave up was done"
echo "1 passed, 0 failed"
