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
# listed in PIDS end with the test (a stopped one is woken first), and the folder goes.
e2e_begin() {
    WORK=$(mktemp -d)
    PIDS=""
    trap e2e_cleanup EXIT
    mkdir -m 700 "$WORK/run" "$WORK/home" "$WORK/bin"
    export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home" HALVIX_REGISTRY="$WORK/registry.db"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
}

e2e_cleanup() {
    for pid in $PIDS; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}

# The logs in $WORK that a failure shows (names without ".log").
E2E_LOGS=${E2E_LOGS:-halvix}
fail() {
    echo "FAIL: $*"
    for log in $E2E_LOGS; do [ -f "$WORK/$log.log" ] && { echo "--- $log"; tail -n 30 "$WORK/$log.log"; }; done
    exit 1
}

# Polls a condition (a shell command) up to 30 seconds; the program's own pace decides.
wait_for() {
    tries=300
    until eval "$1" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ $tries -gt 0 ] || fail "timed out waiting for: $1"
        sleep 0.1
    done
}

# Searches go to a stand-in xdg-open that appends each address to $WORK/opened.
e2e_stand_in_browser() {
    export HALVIX_BROWSER=xdg-open PATH="$WORK/bin:$PATH"
    cat >"$WORK/bin/xdg-open" <<STUB
#!/bin/sh
echo "\$1" >>"$WORK/opened"
STUB
    chmod +x "$WORK/bin/xdg-open"
}

# How many addresses the stand-in browser has received, and the last of them.
opened() { if [ -f "$WORK/opened" ]; then wc -l <"$WORK/opened"; else echo 0; fi; }
last_opened() { tail -n 1 "$WORK/opened"; }

# A private Xvfb display, exported as DISPLAY.
e2e_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    wait_for "test -s '$WORK/display'"
    export DISPLAY=":$(cat "$WORK/display")"
}

# An XEmbed tray host (trayer) on the display, once its panel is there.
e2e_trayer() {
    trayer --edge top --align right --widthtype pixel --width 120 --height 32 >/dev/null 2>&1 &
    PIDS="$PIDS $!"
    wait_for "xdotool search --name '^panel\$'"
}
