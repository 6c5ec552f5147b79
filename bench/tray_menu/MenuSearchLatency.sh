#!/bin/sh
# How long a search takes from the user's choice in the tray menu to the browser getting the
# address, on X11, side by side: the program's own popup on an XEmbed tray (trayer; the
# choice is an xdotool click on the entry) against the menu exported over D-Bus where a
# StatusNotifier watcher serves the tray (the choice is the host's Event call, by gdbus).
# A stand-in browser stamps the time it is started with the address; each run's time is
# that stamp less the stamp taken just before the choice. Prints the median of RUNS runs.
# Usage: MenuSearchLatency.sh <halvix> <status-notifier-watcher> [RUNS]
set -eu
HALVIX=$1
WATCHER=$2
RUNS=${3:-15}
if [ -z "${HALVIX_BENCH_BUS:-}" ]; then
    HALVIX_BENCH_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
. "$(cd "$(dirname "$0")/../../tests/app/e2e" && pwd)/StatusNotifierHost.sh"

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
opened() { if [ -f "$WORK/opened" ]; then wc -l <"$WORK/opened"; else echo 0; fi; }
now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

mkdir -m 700 "$WORK/run" "$WORK/bin"
export XDG_RUNTIME_DIR="$WORK/run" HALVIX_BROWSER=xdg-open PATH="$WORK/bin:$PATH"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
echo \$((\$(date +%s%N) / 1000)) >>"$WORK/stamps"
echo "\$1" >>"$WORK/opened"
STUB
chmod +x "$WORK/bin/xdg-open"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
PIDS="$!"
wait_for "test -s '$WORK/display'"
export DISPLAY=":$(cat "$WORK/display")"

start_halvix() {
    rm -f "$WORK/opened" "$WORK/stamps"
    HALVIX_REGISTRY="$WORK/$1.db" "$HALVIX" >"$WORK/$1.log" 2>&1 &
    HALVIX_PID=$!
}
stop_halvix() { kill "$HALVIX_PID"; wait "$HALVIX_PID" 2>/dev/null || true; }

# The XEmbed popup.
trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
TRAYER=$!
PIDS="$PIDS $TRAYER"
start_halvix popup
icon() { xwininfo -root -tree | grep '"halvix": ("halvix" "halvix")' | awk '{ split($5, s, /[x+]/); if (s[1] <= 48) print $NF }' | head -n 1; }
wait_for '[ -n "$(icon)" ]'
X=$(icon | cut -d+ -f2); Y=$(icon | cut -d+ -f3); X=$((X + 8)); Y=$((Y + 8))
popup_window() {
    xdotool search --onlyvisible --class halvix | while read -r w; do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"
    done | head -n 1
}
for i in $(seq "$RUNS"); do
    xdotool mousemove "$X" "$Y" click 3
    wait_for '[ -n "$(popup_window)" ]'
    eval "$(xdotool getwindowgeometry --shell "$(popup_window)")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 57))
    X=$(icon | cut -d+ -f2); Y=$(icon | cut -d+ -f3); X=$((X + 8)); Y=$((Y + 8))
    t0=$(now_us)
    xdotool click 1
    wait_for "[ \$(opened) -eq $i ]"
    echo $(($(tail -n 1 "$WORK/stamps") - t0)) >>"$WORK/popup.times"
done
stop_halvix
kill "$TRAYER"

# The exported menu.
"$WATCHER" >"$WORK/watcher.log" 2>&1 &
PIDS="$PIDS $!"
wait_for "grep -q ready '$WORK/watcher.log'"
start_halvix exported
wait_for sni_find_item
sni_find_menu
for i in $(seq "$RUNS"); do
    LAYOUT=$(menu_open)
    t0=$(now_us)
    menu_choose "$LAYOUT" DejaNews
    wait_for "[ \$(opened) -eq $i ]"
    echo $(($(tail -n 1 "$WORK/stamps") - t0)) >>"$WORK/exported.times"
done
stop_halvix

printf '%-34s %8s %8s %8s  (microseconds, %s runs)\n' path median min max "$RUNS"
for path in popup exported; do
    printf '%-34s %8s %8s %8s\n' "$path" "$(median <"$WORK/$path.times")" \
        "$(sort -n "$WORK/$path.times" | head -n 1)" "$(sort -n "$WORK/$path.times" | tail -n 1)"
done
