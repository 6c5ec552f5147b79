#!/bin/sh
# How long a search takes from a global shortcut to the browser getting the address, on
# X11, side by side with the tray: the portal's Activated signal (from a stand-in portal on
# a private session bus; the time is taken just before the signal is sent), a key grabbed
# on the root window (an xdotool key press), the tray icon's left click (xdotool), which
# repeats the search as the shortcut does, and the tray menu's entry (an xdotool click on
# the open popup). A stand-in browser stamps the time it is started with the address; each
# run's time is that stamp less the stamp taken just before the action. The three programs
# run side by side (each as if for a user of its own) and take turns. Prints the median,
# the least and the most of RUNS runs of each, and what the xdotool commands take by
# themselves (a key press of no grab, a middle click on the icon).
# Usage: ShortcutLatency.sh <halvix> <halvix-registry> [RUNS]
set -eu
HALVIX=$1
REGISTRY=$2
RUNS=${3:-15}
STAND_IN="$(cd "$(dirname "$0")/../../tests/app/e2e" && pwd)/PortalStandIn.py"

WORK=$(mktemp -d)
PIDS=""
cleanup() {
    for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done
    for pid in $PIDS; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
wait_for() {
    tries=300
    until eval "$1" >/dev/null 2>&1; do
        tries=$((tries - 1)); [ $tries -gt 0 ] || fail "timed out waiting for: $1"; sleep 0.02
    done
}
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
export HALVIX_BROWSER=xdg-open
for user in tray portal grabs; do
    mkdir -p -m 700 "$WORK/$user/run" "$WORK/$user/bin"
    cat >"$WORK/$user/bin/xdg-open" <<STUB
#!/bin/sh
echo \$((\$(date +%s%N) / 1000)) >>"$WORK/$user/stamps"
STUB
    chmod +x "$WORK/$user/bin/xdg-open"
done
stamps() { if [ -f "$WORK/$1/stamps" ]; then wc -l <"$WORK/$1/stamps"; else echo 0; fi; }
last_stamp() { tail -n 1 "$WORK/$1/stamps"; }
# A user's Halvix, its first search (AltaVista) already done so that there is one to repeat.
start_halvix() {
    user=$1
    shift
    XDG_RUNTIME_DIR="$WORK/$user/run" HALVIX_REGISTRY="$WORK/$user/registry.db" PATH="$WORK/$user/bin:$PATH" \
        "$@" "$HALVIX" --search altavista >"$WORK/$user/halvix.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for "[ \$(stamps $user) -eq 1 ]"
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
PIDS="$!"
wait_for "test -s '$WORK/display'"
export DISPLAY=":$(cat "$WORK/display")"
printf 'shortcut query' | xclip -selection clipboard

# The tray's program: started with the tray host, without a session bus; its keys are
# others than the grabs' program takes.
for key in Repeat:F1 SearchSelection:F2 Menu:F3; do
    HALVIX_REGISTRY="$WORK/tray/registry.db" "$REGISTRY" set 'HKLM\SOFTWARE\mervik\Halvix\Shortcuts' \
        "${key%:*}" "CTRL+ALT+${key#*:}"
done
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
PIDS="$PIDS $!"
wait_for "xdotool search --name '^panel\$'"
start_halvix tray env -u DBUS_SESSION_BUS_ADDRESS
TRAY_PID=${PIDS##* }
popup_window() {
    xdotool search --onlyvisible --class halvix | while read -r w; do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"
    done | head -n 1
}

# The portal's program, on a bus of its own with the stand-in portal.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$WORK/bus" >/dev/null 2>&1 &
PIDS="$PIDS $!"
wait_for "test -s '$WORK/bus'"
BUS=$(head -n 1 "$WORK/bus")
DBUS_SESSION_BUS_ADDRESS=$BUS /usr/bin/python3 "$STAND_IN" "$WORK/portal.log" "$WORK/portal.state" >/dev/null 2>&1 &
PIDS="$PIDS $!"
wait_for "grep -q ready '$WORK/portal.log'"
start_halvix portal env DBUS_SESSION_BUS_ADDRESS="$BUS"
wait_for "grep -q '^BindShortcuts' '$WORK/portal.log'"

# The key grabs' program: no session bus, so no portal.
start_halvix grabs env -u DBUS_SESSION_BUS_ADDRESS
sleep 1 # the icons settle in the tray host's panel

# The tray program's icon (the others have icons too): its small window, by process.
icon() {
    for w in $(xdotool search --pid "$TRAY_PID" --class halvix); do
        xwininfo -id "$w" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
            /Width:/ { w = $NF } END { if (w <= 48) print x, y }'
    done | head -n 1
}
wait_for '[ -n "$(icon)" ]'
IX=$(($(icon | cut -d' ' -f1) + 8)); IY=$(($(icon | cut -d' ' -f2) + 8))

for i in $(seq "$RUNS"); do
    n=$((i + 1))
    t0=$(now_us)
    DBUS_SESSION_BUS_ADDRESS=$BUS dbus-send --session --type=method_call --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop test.PortalStandIn.Activate string:repeat
    wait_for "[ \$(stamps portal) -eq $n ]"
    sent=$(grep '^Activated' "$WORK/portal.log" | tail -n 1 | awk '{ split($3, t, "."); print t[1] t[2] }')
    echo $(($(last_stamp portal) - sent)) >>"$WORK/portal.times"

    t0=$(now_us)
    xdotool key super+s
    wait_for "[ \$(stamps grabs) -eq $n ]"
    echo $(($(last_stamp grabs) - t0)) >>"$WORK/grabs.times"

    xdotool mousemove "$IX" "$IY"
    t0=$(now_us)
    xdotool click 1
    wait_for "[ \$(stamps tray) -eq $((2 * i)) ]"
    echo $(($(last_stamp tray) - t0)) >>"$WORK/tray-click.times"

    # What xdotool takes by itself, to set against the key and the click above.
    t0=$(now_us)
    xdotool key super+F12
    echo $(($(now_us) - t0)) >>"$WORK/xdotool-key.times"
    t0=$(now_us)
    xdotool click 2
    echo $(($(now_us) - t0)) >>"$WORK/xdotool-click.times"

    xdotool click 3
    wait_for '[ -n "$(popup_window)" ]'
    eval "$(xdotool getwindowgeometry --shell "$(popup_window)")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 57)) # "DejaNews"
    t0=$(now_us)
    xdotool click 1
    wait_for "[ \$(stamps tray) -eq $((2 * i + 1)) ]"
    echo $(($(last_stamp tray) - t0)) >>"$WORK/tray-menu.times"
done

printf '%-34s %8s %8s %8s  (microseconds, %s runs)\n' path median min max "$RUNS"
for path in portal grabs tray-click tray-menu xdotool-key xdotool-click; do
    printf '%-34s %8s %8s %8s\n' "$path" "$(median <"$WORK/$path.times")" \
        "$(sort -n "$WORK/$path.times" | head -n 1)" "$(sort -n "$WORK/$path.times" | tail -n 1)"
done
