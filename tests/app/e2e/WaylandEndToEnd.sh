#!/bin/sh
# The real program in a Wayland session as its users meet it: a headless sway with swaybar
# as the StatusNotifier host, in a private session bus, the test driving the tray item
# over D-Bus as a host does. swaybar draws no menus and calls ContextMenu: the window
# shows (never the menu as a window of its own). The exported menu is read (the default
# list, "&Properties" marked) and an entry chosen while Halvix has no focus: the address
# carries the text that wl-copy put on the clipboard. Two quick Activate calls are a
# click and a double click (the search twice), one more repeats it with new text,
# `halvix --search CAPTION` runs an entry, `halvix --search-selection` searches the text
# that wl-copy --primary selected, and "&Exit" from the menu ends the program with
# its settings stored, the stored window position kept (Wayland tells none).
# sway refuses to run as root: as root, the whole session runs as nobody, in a folder of
# its own. HALVIX_E2E_SCREENSHOT names a file for a screenshot.
# Usage: WaylandEndToEnd.sh <halvix> <halvix-registry>
set -eu
HALVIX=$1
REGTOOL=$2
HERE=$(cd "$(dirname "$0")" && pwd)
# The shared helpers: beside the script in the session's copy, in tests/support otherwise.
if [ -z "${HALVIX_E2E_INNER:-}" ]; then SUPPORT=$(cd "$HERE/../../support" && pwd); else SUPPORT=$HERE; fi

if [ -z "${HALVIX_E2E_INNER:-}" ]; then
    for tool in sway swaybar swaymsg dbus-run-session gdbus wl-copy grim setpriv; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
    # The session's account may not reach the build tree: it gets copies.
    cp "$HALVIX" "$WORK/halvix"
    cp "$REGTOOL" "$WORK/halvix-registry"
    cp "$0" "$SUPPORT/EndToEnd.sh" "$SUPPORT/StatusNotifierHost.sh" "$WORK/"
    mkdir -m 700 "$WORK/run" "$WORK/home" "$WORK/bin"
    RUNAS=""
    if [ "$(id -u)" -eq 0 ]; then
        chown -R nobody:nogroup "$WORK"
        RUNAS="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    fi
    status=0
    env -i PATH="/usr/local/bin:/usr/bin:/bin" HALVIX_E2E_INNER=1 WORK="$WORK" LANG=C.UTF-8 \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
        $RUNAS dbus-run-session -- sh "$WORK/$(basename "$0")" "$WORK/halvix" "$WORK/halvix-registry" || status=$?
    if [ -n "${HALVIX_E2E_SCREENSHOT:-}" ] && [ -f "$WORK/screenshot.png" ]; then
        cp "$WORK/screenshot.png" "$HALVIX_E2E_SCREENSHOT"
    fi
    exit $status
fi

E2E_LOGS="halvix sway"
. "$SUPPORT/EndToEnd.sh"
. "$SUPPORT/StatusNotifierHost.sh"
PIDS=""
trap 'status=$?; e2e_end_all; exit $status' EXIT

export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home" HALVIX_REGISTRY="$WORK/registry.db"
e2e_stand_in_browser
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
# No Xwayland: the program must work on Wayland alone, and an Xwayland display number
# reserved here could collide with a test's private Xvfb running at the same time.
cat >"$WORK/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768
xwayland disable
for_window [title="^Halvix - Properties$"] floating enable
bar {
    position top
    tray_output *
}
CONFIG

# The stored window: a position that Wayland will not report back.
KEY='HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties'
"$REGTOOL" set "$KEY" .frmProperties.Left 321
"$REGTOOL" set "$KEY" .frmProperties.Top 123
"$REGTOOL" set "$KEY" .frmProperties.Width 560
"$REGTOOL" set "$KEY" .frmProperties.Height 300

sway -c "$WORK/sway.config" >"$WORK/sway.log" 2>&1 &
PIDS="$!"
wait_for "ls '$XDG_RUNTIME_DIR' | grep -qE '^wayland-[0-9]+\$'"
WAYLAND_DISPLAY=$(ls "$XDG_RUNTIME_DIR" | grep -E '^wayland-[0-9]+$' | head -n 1)
wait_for "ls '$XDG_RUNTIME_DIR'/sway-ipc.*.sock"
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)
export WAYLAND_DISPLAY SWAYSOCK
# swaybar serves as the watcher and the host.
wait_for "gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher | grep -q true"

QT_QPA_PLATFORM=wayland "$HALVIX" >"$WORK/halvix.log" 2>&1 &
HALVIX_PID=$!
PIDS="$PIDS $HALVIX_PID"
wait_for sni_find_item
sni_find_menu || fail "the item exports no menu"
windows() { swaymsg -t get_tree | grep -oE '"name": "[^"]*"' | sed 's/"name": //'; }
halvix_shown() { windows | grep -qx '"Halvix - Properties"'; }
halvix_shown && fail "a window is shown at start"
wait_for "! holds_sqlite $HALVIX_PID" # its settings read, the program idles without their engine

# ContextMenu, as swaybar sends it: the window, and no menu as a window of its own.
sni_call ContextMenu 0 0 || fail "ContextMenu failed"
wait_for halvix_shown
windows | grep -qx '"halvix"' && fail "the menu opened as a window"
sleep 0.5 # the window's first frame
grim "$WORK/screenshot.png" || fail "grim failed"

# Halvix loses the focus: its window goes to another workspace.
swaymsg '[title="^Halvix - Properties$"] move container to workspace 2' >/dev/null
swaymsg -t get_tree | tr -d '\n ' | grep -q '"focused":true,[^}]*"name":"Halvix-Properties"' &&
    fail "Halvix still has the focus"
wl-copy "wayland-first" 2>/dev/null

LAYOUT=$(menu_open) || fail "the menu could not be read"
[ "$(menu_shape "$LAYOUT")" = "$DEFAULT_MENU" ] || fail "unexpected menu:
$LAYOUT"
menu_choose "$LAYOUT" DejaNews || fail "no DejaNews entry"
wait_for "[ \$(opened) -eq 1 ]"
last_opened | grep -q '^http://www.dejanews.com/dnquery.xp?QRY=' || fail "unexpected address: $(last_opened)"
last_opened | grep -q 'QRY=wayland-first&' || fail "the search missed the clipboard text: $(last_opened)"

# Two quick Activate calls: the click repeats the search, the double click runs the
# default item, which the search made the chosen entry.
sni_call Activate 0 0
sni_call Activate 0 0
wait_for "[ \$(opened) -eq 3 ]"
sleep 1 # beyond the double-click interval: the next Activate is a click of its own
wl-copy "wayland-second" 2>/dev/null
sni_call Activate 0 0
wait_for "[ \$(opened) -eq 4 ]"
last_opened | grep -q 'QRY=wayland-second&' || fail "the repeat missed the new clipboard text: $(last_opened)"

# A desktop shortcut's command: the entry's search, passed to the running Halvix.
"$HALVIX" --search altavista || fail "halvix --search failed"
wait_for "[ \$(opened) -eq 5 ]"
last_opened | grep -q '^http://www.altavista.digital.com/' || fail "--search opened: $(last_opened)"

# The primary selection, read through data-control without focus: `--search-selection`
# runs the search chosen last (AltaVista) with the selected text, not the clipboard's.
wl-copy --primary "wayland-selected" 2>/dev/null
"$HALVIX" --search-selection || fail "halvix --search-selection failed"
wait_for "[ \$(opened) -eq 6 ]"
last_opened | grep -q 'q=wayland-selected&' ||
    fail "--search-selection missed the selected text: $(last_opened)"

LAYOUT=$(menu_open)
menu_choose "$LAYOUT" _Exit || fail "no Exit entry"
wait_for "! kill -0 $HALVIX_PID"
wait "$HALVIX_PID" || fail "the program ended with an error"
"$REGTOOL" list "$KEY" >"$WORK/values" 2>&1 || true
grep -q 'frmProperties.cmbClipBoard.Items.Text' "$WORK/values" || fail "settings not stored: $(cat "$WORK/values")"
for kept in 'Left.*321' 'Top.*123'; do
    grep -q "frmProperties\.$kept" "$WORK/values" || fail "the stored position changed: $(grep -E 'Left|Top' "$WORK/values")"
done
echo "1 passed, 0 failed"
