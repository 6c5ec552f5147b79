#!/bin/sh
# The first search of a session, from the user's action to the request at a web server on
# 127.0.0.1, side by side with the browser started by hand (`chromium URL`, cold, with the
# flags Halvix gives it for speed):
#   command  `halvix --search Local` with Halvix in the tray and no browser running yet;
#   menu     the click on the tray menu's entry, the menu having been open CHOICE seconds
#            (the browser starts, without a window, when the menu opens).
# Each run uses fresh browser profiles and a freshly started Halvix, under Xvfb with a
# tray host (trayer). The three take turns run by run, so that a busy machine weighs on
# all alike; the table gives the median, the least and the most of RUNS runs, and the load
# average before and after. HALVIX_COMPARE=<another halvix> adds its two figures to the
# same turns (an earlier build, for instance).
# Usage: FirstSearchLatency.sh <halvix> <halvix-registry> [RUNS] [CHOICE]
set -eu
HALVIX=$1
REGTOOL=$2
RUNS=${3:-5}
CHOICE=${4:-1}
. "$(cd "$(dirname "$0")/../../tests/support" && pwd)/EndToEnd.sh"
e2e_require Xvfb trayer xdotool xwininfo xclip /usr/bin/python3
BROWSER=${HALVIX_BROWSER:-}
for name in chromium chromium-browser google-chrome-stable google-chrome; do
    [ -n "$BROWSER" ] && break
    BROWSER=$(command -v "$name" || true)
done
[ -n "$BROWSER" ] || { echo "SKIP: no Chromium-family browser installed"; exit 77; }
e2e_begin
export HALVIX_BROWSER="$BROWSER"
FLAGS="--no-first-run --no-default-browser-check --disable-background-networking --disable-component-update --disable-sync"
[ "$(id -u)" -eq 0 ] && FLAGS="$FLAGS --no-sandbox"

now_us() { echo $(($(date +%s%N) / 1000)); }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The web server: appends "<microseconds> <path>" for each request.
/usr/bin/python3 - "$WORK/requests" "$WORK/port" <<'PY' >"$WORK/server.log" 2>&1 &
import http.server, sys, time
log, portfile = sys.argv[1], sys.argv[2]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, "a") as f:
            f.write("%d %s\n" % (time.time_ns() // 1000, self.path))
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.end_headers()
        self.wfile.write(b"<html><body>found</body></html>")
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
open(portfile, "w").write(str(server.server_address[1]))
server.serve_forever()
PY
PIDS="$PIDS $!"
wait_for "test -s '$WORK/port'"
PORT=$(cat "$WORK/port")
"$REGTOOL" set 'HKEY_LOCAL_MACHINE\SOFTWARE\mervik\Halvix\TfrmProperties' .frmProperties.memSearch.Lines.Text \
    "Local=http://127.0.0.1:$PORT/search?q=xxyyzz" >/dev/null

e2e_xvfb
e2e_trayer

# The microseconds from $1 to the request for /search?q=$2.
arrival() {
    wait_for "grep -q ' /search?q=$2\$' '$WORK/requests'"
    echo $(($(grep " /search?q=$2\$" "$WORK/requests" | head -n 1 | cut -d' ' -f1) - $1))
}
icon() {
    xwininfo -root -tree | grep '"halvix": ("halvix" "halvix")' |
        awk '{ split($5, s, /[x+]/); if (s[1] <= 48) print $NF }' | head -n 1
}
popup_window() {
    xdotool search --onlyvisible --class halvix | while read -r w; do
        xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && echo "$w"
    done | head -n 1
}
browsers() { pgrep -f -- "--user-data-dir=$WORK/" | wc -l; }
# Halvix in the tray with a profile of its own for the run and no browser.
start_halvix() {
    XDG_DATA_HOME="$WORK/data-$2" "$1" >"$WORK/halvix.log" 2>&1 &
    HALVIX_PID=$!
    PIDS="$PIDS $HALVIX_PID"
    wait_for '[ -n "$(icon)" ]'
    [ "$(browsers)" -eq 0 ] || fail "a browser runs before the first search"
}
stop_halvix() {
    e2e_end "$HALVIX_PID"
    wait_for '[ "$(browsers)" -eq 0 ]'
}
query() { printf '%s' "$1" | xclip -selection clipboard -i; wait_for "[ \"\$(xclip -selection clipboard -o)\" = '$1' ]"; }

# halvix --search, Halvix in the tray: <program> <series> <run>.
command_search() {
    start_halvix "$1" "$2-$3"
    query "$2$3"
    t0=$(now_us)
    "$1" --search Local
    arrival "$t0" "$2$3" >>"$WORK/$2.times"
    stop_halvix
}
# The tray menu: opened, then the entry chosen CHOICE seconds later.
menu_search() {
    start_halvix "$1" "$2-$3"
    query "$2$3"
    ICON=$(icon)
    xdotool mousemove $(($(echo "$ICON" | cut -d+ -f2) + 8)) $(($(echo "$ICON" | cut -d+ -f3) + 8)) click 3
    wait_for '[ -n "$(popup_window)" ]'
    eval "$(xdotool getwindowgeometry --shell "$(popup_window)")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 57)) # "Local", above the separator
    sleep "$CHOICE"
    t0=$(now_us)
    xdotool click 1
    arrival "$t0" "$2$3" >>"$WORK/$2.times"
    stop_halvix
}

LOAD_BEFORE=$(cut -d' ' -f1-3 /proc/loadavg)
for i in $(seq "$RUNS"); do
    # chromium URL, started cold by hand.
    t0=$(now_us)
    setsid "$BROWSER" --user-data-dir="$WORK/plain-$i" $FLAGS "http://127.0.0.1:$PORT/search?q=plain$i" \
        >/dev/null 2>&1 &
    PLAIN=$!
    arrival "$t0" "plain$i" >>"$WORK/plain.times"
    kill -TERM "-$PLAIN" 2>/dev/null || true
    wait "$PLAIN" 2>/dev/null || true
    wait_for '[ "$(browsers)" -eq 0 ]'

    for program in "$HALVIX" ${HALVIX_COMPARE:-}; do
        [ "$program" = "$HALVIX" ] && tag="" || tag="compare"
        command_search "$program" "command$tag" "$i"
        menu_search "$program" "menu$tag" "$i"
    done
done
LOAD_AFTER=$(cut -d' ' -f1-3 /proc/loadavg)

PLAIN_MEDIAN=$(median <"$WORK/plain.times")
printf '%-52s %8s %8s %8s %7s  (ms, %s runs)\n' "first search, to the request" median min max ratio "$RUNS"
for series in plain command menu ${HALVIX_COMPARE:+commandcompare menucompare}; do
    case $series in
    plain) title="chromium URL, cold" ;;
    command) title="halvix --search Local (in the tray, no browser)" ;;
    menu) title="menu click, the menu open ${CHOICE}s" ;;
    commandcompare) title="$(basename "$HALVIX_COMPARE") --search Local" ;;
    menucompare) title="$(basename "$HALVIX_COMPARE"): menu click, the menu open ${CHOICE}s" ;;
    esac
    m=$(median <"$WORK/$series.times")
    printf '%-52s %8.0f %8.0f %8.0f %6.2fx\n' "$title" "$(echo "$m / 1000" | bc -l)" \
        "$(echo "$(sort -n "$WORK/$series.times" | head -n 1) / 1000" | bc -l)" \
        "$(echo "$(sort -n "$WORK/$series.times" | tail -n 1) / 1000" | bc -l)" "$(echo "$m / $PLAIN_MEDIAN" | bc -l)"
done
echo "load average (1, 5, 15 min): before $LOAD_BEFORE, after $LOAD_AFTER; $(nproc) cores"
