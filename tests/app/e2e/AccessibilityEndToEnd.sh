#!/bin/sh
# The real program as a screen reader sees it: under Xvfb with no notification area (the
# window shows at start), on a private session bus whose accessibility bus starts on
# demand. Every control of the window that takes the focus has a role and a name, and
# pressing the search picture through its accessible action repeats the last search with
# the clipboard's text, which the stand-in browser receives.
# Usage: AccessibilityEndToEnd.sh <halvix>
set -eu
E2E_LOGS="halvix"
HALVIX=$1
. "$(dirname "$0")/../../support/EndToEnd.sh"
e2e_require Xvfb dbus-run-session xclip
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
    { echo "SKIP: python3-gi with gir1.2-atspi-2.0 is not installed"; exit 77; }
if [ -z "${HALVIX_E2E_BUS:-}" ]; then
    HALVIX_E2E_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
TREE="/usr/bin/python3 $(dirname "$0")/AccessibleTree.py"
TITLE='Halvix - Properties'
e2e_begin
e2e_stand_in_browser
e2e_xvfb
# Halvix's own texts in English whatever the session's language.
export LANGUAGE=en QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

printf 'first query' | xclip -selection clipboard
"$HALVIX" --search AltaVista >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for "[ \$(opened) -eq 1 ]"

$TREE check "$TITLE" >"$WORK/tree" 2>&1 || fail "$(cat "$WORK/tree")"
printf 'pressed query' | xclip -selection clipboard
$TREE press "$TITLE" Search || fail "the search picture could not be pressed"
wait_for "[ \$(opened) -eq 2 ]"
last_opened | grep -q '&q=pressed query&' || fail "unexpected address: $(last_opened)"
echo "1 passed, 0 failed"
