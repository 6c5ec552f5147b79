#!/bin/sh
# Runs a command inside a headless sway session of its own and ends the session after it:
# no screen, no input devices, software rendering. The command sees WAYLAND_DISPLAY,
# SWAYSOCK, XDG_RUNTIME_DIR and HOME (a fresh folder it may write to); its exit code is the
# script's. sway refuses to run as root, so under root the session and the command run as
# the account nobody: the command must then be readable and executable by everyone.
# Usage: HeadlessSway.sh [--dbus] [--bar] [--] COMMAND [ARG...]
#   --dbus  a private D-Bus session bus (DBUS_SESSION_BUS_ADDRESS) for sway and the command
#   --bar   swaybar on top, which is also the StatusNotifier tray host (implies --dbus)
# Exits with 77 (skipped) when sway is not installed.
set -eu
DBUS=0
BAR=0
while [ $# -gt 0 ]; do
    case "$1" in
        --dbus) DBUS=1 ;;
        --bar) BAR=1; DBUS=1 ;;
        --) shift; break ;;
        -*) echo "HeadlessSway.sh: unknown option $1" >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
[ $# -gt 0 ] || { echo "usage: HeadlessSway.sh [--dbus] [--bar] [--] COMMAND [ARG...]" >&2; exit 2; }
command -v sway >/dev/null || { echo "SKIP: sway is not installed"; exit 77; }
if [ "$DBUS" -eq 1 ]; then
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
fi

WORK=$(mktemp -d)
chmod 755 "$WORK"
trap 'rm -rf "$WORK"' EXIT
mkdir -m 700 "$WORK/run" "$WORK/home"
RUN_AS=""
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$WORK/run" "$WORK/home"
    RUN_AS="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
fi

{
    echo "output HEADLESS-1 resolution 1024x768"
    # Wayland alone; an Xwayland display number reserved here could also collide with
    # another test's private Xvfb.
    echo "xwayland disable"
    if [ "$BAR" -eq 1 ]; then
        printf 'bar {\n    position top\n    tray_output *\n}\n'
    fi
} >"$WORK/config"

# The part that runs as the session's account: sway in the background, the command once
# sway's Wayland socket exists, then sway's end.
cat >"$WORK/session.sh" <<'SESSION'
#!/bin/sh
set -u
CONFIG=$1
shift
sway -c "$CONFIG" >"$HOME/sway.log" 2>&1 &
SWAY_PID=$!
tries=200
until WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-[0-9] 2>/dev/null | head -n 1) &&
        [ -n "$WAYLAND_DISPLAY" ]; do
    tries=$((tries - 1))
    if [ $tries -le 0 ] || ! kill -0 "$SWAY_PID" 2>/dev/null; then
        echo "HeadlessSway.sh: sway did not start:" >&2
        cat "$HOME/sway.log" >&2
        kill "$SWAY_PID" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
export WAYLAND_DISPLAY
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n 1)
export SWAYSOCK
"$@"
status=$?
kill "$SWAY_PID" 2>/dev/null
wait "$SWAY_PID" 2>/dev/null
exit $status
SESSION
chmod 755 "$WORK/session.sh"

unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$WORK/run" HOME="$WORK/home"
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
if [ "$DBUS" -eq 1 ]; then
    # shellcheck disable=SC2086
    $RUN_AS dbus-run-session -- "$WORK/session.sh" "$WORK/config" "$@"
else
    # shellcheck disable=SC2086
    $RUN_AS "$WORK/session.sh" "$WORK/config" "$@"
fi
