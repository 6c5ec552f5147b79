#!/bin/sh
# The real program under Xvfb with a tray host, searching with a stand-in Chromium-family
# browser that starts but never answers on its pipe: the search returns to the event loop
# at once (a later action is taken while the browser is still being waited for), and
# once the wait is over the browser is ended and one message box reports it.
# Usage: SilentBrowserEndToEnd.sh <halvix>
set -eu
HALVIX=$1
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb trayer xdotool xclip
e2e_begin
cat >"$WORK/bin/silent-browser" <<STUB
#!/bin/sh
echo \$\$ >"$WORK/browser.pid"
exec sleep 600
STUB
chmod +x "$WORK/bin/silent-browser"
export HALVIX_BROWSER="$WORK/bin/silent-browser"

e2e_xvfb
e2e_trayer

printf 'first query' | xclip -selection clipboard
"$HALVIX" --search altavista >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for "[ -s '$WORK/browser.pid' ]"
BROWSER=$(cat "$WORK/browser.pid")

# The program answers while its first answer from the browser is awaited (8 s).
"$HALVIX" --show || fail "--show failed"
wait_for "xdotool search --onlyvisible --name '^Halvix - Properties\$'"
kill -0 "$BROWSER" 2>/dev/null || fail "the window came only after the wait on the browser was over"

# Then the browser is ended and reported once.
wait_for "! kill -0 $BROWSER 2>/dev/null"
wait_for "xdotool search --onlyvisible --name '^Halvix\$'"
sleep 0.5 # a second report would have come by now
[ "$(xdotool search --onlyvisible --name '^Halvix$' | wc -l)" -eq 1 ] || fail "more than one message box"
kill -TERM "$HALVIX_PID"
wait "$HALVIX_PID" || fail "SIGTERM ended the program with an error"
echo "1 passed, 0 failed"
