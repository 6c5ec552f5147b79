#!/bin/sh
# How long a search takes from the user's choice in the tray menu to the browser getting the
# address, on X11, side by side: the program's own popup on an XEmbed tray (trayer; the
# choice is an xdotool click on the entry) against the menu exported over D-Bus where a
# StatusNotifier watcher serves the tray (the choice is the host's Event call, by dbus-send).
# A stand-in browser stamps the time it is started with the address; each run's time is
# that stamp less the stamp taken just before the choice. The two programs run side by
# side and take turns, so that a busy machine weighs on both alike. Prints the median,
# the least and the most of RUNS runs of each.
# Usage: MenuSearchLatency.sh <halvix> <status-notifier-watcher> [RUNS]
set -eu
HALVIX=$1
WATCHER=$2
RUNS=${3:-15}
if [ -z "${HALVIX_BENCH_BUS:-}" ]; then
    HALVIX_BENCH_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
. "$(cd "$(dirname "$0")/../../tests/support" && pwd)/StatusNotifierHost.sh"

WORK=$(mktemp -d)
PIDS=""
cleanup() { for pid in $PIDS; do kill "$pid" 2>/dev/null || true; done; rm -rf "$WORK"; }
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
# Each program runs as if for a user of its own (its own runtime folder, hive and
# stand-in browser), so that the two run side by side and take turns.
for path in popup exported; do
    mkdir -p -m 700 "$WORK/$path/run" "$WORK/$path/bin"
    cat >"$WORK/$path/bin/xdg-open" <<STUB
#!/bin/sh
echo \$((\$(date +%s%N) / 1000)) >>"$WORK/$path/stamps"
STUB
    chmod +x "$WORK/$path/bin/xdg-open"
done
stamps() { if [ -f "$WORK/$1/stamps" ]; then wc -l <"$WORK/$1/stamps"; else echo 0; fi; }
start_halvix() {
    XDG_RUNTIME_DIR="$WORK/$1/run" HALVIX_REGISTRY="$WORK/$1/registry.db" PATH="$WORK/$1/bin:$PATH" \
        "$HALVIX" >"$WORK/$1/halvix.log" 2>&1 &
    PIDS="$PIDS $!"
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
PIDS="$!"
wait_for "test -s '$WORK/display'"
export DISPLAY=":$(cat "$WORK/display")"

# The XEmbed popup: started while no watcher is on the bus.
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
PIDS="$PIDS $!"
wait_for "xdotool search --name '^panel\$'"
start_halvix popup
icon() { xwininfo -root -tree | grep '"halvix": ("halvix" "halvix")' | awk '{ split($5, s, /[x+]/); if (s[1] <= 48) print $NF }' | head -n 1; }
wait_for '[ -n "$(icon)" ]'
IX=$(($(icon | cut -d+ -f2) + 8)); IY=$(($(icon | cut -d+ -f3) + 8))
popup_window() {
    xdotool search --onlyvisible --class halvix | while read -r w; do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"
    done | head -n 1
}

# The exported menu: started once the watcher is there.
"$WATCHER" >"$WORK/watcher.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "grep -q ready '$WORK/watcher.log'"
start_halvix exported
wait_for sni_find_item
sni_find_menu

for i in $(seq "$RUNS"); do
    xdotool mousemove "$IX" "$IY" click 3
    wait_for '[ -n "$(popup_window)" ]'
    eval "$(xdotool getwindowgeometry --shell "$(popup_window)")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 57)) # "DejaNews"
    t0=$(now_us)
    xdotool click 1
    wait_for "[ \$(stamps popup) -eq $i ]"
    echo $(($(tail -n 1 "$WORK/popup/stamps") - t0)) >>"$WORK/popup.times"

    ID=$(menu_id "$(menu_open)" DejaNews)
    # dbus-send sends the one message a host sends; gdbus would first read the menu's
    # interface description, a cost of this stand-in host and not of the program.
    t0=$(now_us)
    dbus-send --session --type=method_call --dest="$SNI_SERVICE" "$SNI_MENU" \
        com.canonical.dbusmenu.Event int32:"$ID" string:clicked variant:int32:0 uint32:0
    wait_for "[ \$(stamps exported) -eq $i ]"
    echo $(($(tail -n 1 "$WORK/exported/stamps") - t0)) >>"$WORK/exported.times"
done

printf '%-34s %8s %8s %8s  (microseconds, %s runs)\n' path median min max "$RUNS"
for path in popup exported; do
    printf '%-34s %8s %8s %8s\n' "$path" "$(median <"$WORK/$path.times")" \
        "$(sort -n "$WORK/$path.times" | head -n 1)" "$(sort -n "$WORK/$path.times" | tail -n 1)"
done
