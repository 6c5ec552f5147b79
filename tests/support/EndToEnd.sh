# Sourced by the end-to-end tests: a private work folder that goes with the test, the
# fail and wait helpers, a stand-in browser that records the addresses it is given, and a
# private Xvfb display.

# Skips the test (exit 77) when one of the tools is missing.
e2e_require() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# A private work folder with run/, home/ and bin/ and a registry of its own. The processes
# listed in PIDS end with the test and the folder goes.
e2e_begin() {
    WORK=$(mktemp -d)
    PIDS=""
    trap e2e_cleanup EXIT
    mkdir -m 700 "$WORK/run" "$WORK/home" "$WORK/bin"
    export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home" HALVIX_REGISTRY="$WORK/registry.db"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

# The last started ends first, so that no client outlives its display, and each one is
# waited for: a program ending on TERM still writes its settings into the folder, which
# must not go before it is done.
e2e_cleanup() {
    status=$?
    e2e_end_all
    rm -rf "$WORK"
    exit $status
}

e2e_end_all() {
    newest_first=""
    for pid in $PIDS; do newest_first="$pid $newest_first"; done
    for pid in $newest_first; do e2e_end "$pid"; done
}

# Ends a process (a stopped one is woken first): TERM, up to 5 s to go, then KILL.
e2e_end() {
    kill -CONT "$1" 2>/dev/null || true
    kill "$1" 2>/dev/null || true
    poll 50 "! e2e_running $1" || true
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Whether a process exists and has not ended (an ended child stays a zombie until waited for).
e2e_running() {
    [ -r "/proc/$1/stat" ] || return 1
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# The logs in $WORK that a failure shows (names without ".log").
E2E_LOGS=${E2E_LOGS:-halvix}
fail() {
    echo "FAIL: $*"
    for log in $E2E_LOGS xvfb trayer; do [ -f "$WORK/$log.log" ] && { echo "--- $log"; tail -n 30 "$WORK/$log.log"; }; done
    exit 1
}

# Polls a condition (a shell command) every 0.1 s, at most the given number of times;
# false when it never held.
poll() {
    tries=$1
    until eval "$2" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || return 1
        sleep 0.1
    done
}

# Polls a condition up to 30 seconds; the program's own pace decides.
wait_for() { poll 300 "$1" || fail "timed out waiting for: $1"; }

# Searches go to a stand-in xdg-open that appends each address to $WORK/opened.
e2e_stand_in_browser() {
    export HALVIX_BROWSER=xdg-open PATH="$WORK/bin:$PATH"
    cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$1" >>"$WORK/opened"
STUB
    chmod +x "$WORK/bin/xdg-open"
}

# Whether a process has the SQLite library loaded: once started, the program idles without it.
holds_sqlite() { grep -q libsqlite3 "/proc/$1/maps"; }

# How many addresses the stand-in browser has received, and the last of them.
opened() { if [ -f "$WORK/opened" ]; then wc -l <"$WORK/opened"; else echo 0; fi; }
last_opened() { tail -n 1 "$WORK/opened"; }

# A private Xvfb display, exported as DISPLAY. Now and then, with several servers
# starting and ending at once, a server reports a display number that no client can then
# open; such a server is replaced by a new one. The display must answer twice, and the
# server does not reset when its last client leaves (-noreset), so that the check's own
# connections, which leave at once, leave nothing for the test's first client to wait on.
e2e_xvfb() {
    for attempt in 1 2 3; do
        rm -f "$WORK/display"
        Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >>"$WORK/xvfb.log" 2>&1 &
        xvfb=$!
        PIDS="$PIDS $xvfb"
        wait_for "test -s '$WORK/display'"
        export DISPLAY=":$(cat "$WORK/display")"
        poll 50 "xdotool getdisplaygeometry" && sleep 0.2 && xdotool getdisplaygeometry >/dev/null 2>&1 && return
        e2e_running "$xvfb" && state="running" || state="ended"
        echo "Xvfb on $DISPLAY (attempt $attempt, $state) does not answer; starting another" >&2
        e2e_end "$xvfb"
    done
    fail "no Xvfb display answered"
}

# An XEmbed tray host (trayer) on the display, once its panel is there.
e2e_trayer() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 >"$WORK/trayer.log" 2>&1 &
    PIDS="$PIDS $!"
    wait_for "xdotool search --name '^panel\$'"
}
