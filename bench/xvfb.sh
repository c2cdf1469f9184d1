# Sourced by the benchmark scripts that need a real window: installs Xvfb (and the
# packages named in XVFB_PACKAGES, with the commands in XVFB_COMMANDS) where missing,
# makes a work folder, starts Xvfb at 1920x1080 on a display number nobody uses, and
# cleans both up on exit. Leaves $work, $display, $xvfb_pid; a script that starts the game
# in the background keeps its pid in $game_pid so that it is stopped too.
#
#   XVFB_COMMANDS="Xvfb xwd" XVFB_PACKAGES="xvfb x11-apps" . "$here/bench/xvfb.sh"
script_name=$(basename "$0")
for tool in ${XVFB_COMMANDS:-Xvfb}; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$script_name: installing ${XVFB_PACKAGES:-xvfb}" >&2
        # shellcheck disable=SC2086
        if [ "$(id -u)" -eq 0 ]; then apt-get install -y ${XVFB_PACKAGES:-xvfb} >/dev/null
        else sudo apt-get install -y ${XVFB_PACKAGES:-xvfb} >/dev/null; fi
        break
    fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=${XVFB_FIRST_DISPLAY:-70}
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
if [ ! -e "/tmp/.X11-unix/X$display" ]; then
    echo "$script_name: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
