#!/usr/bin/env bash
# Opens the Standalone application under a virtual X server, waits for its window, measures the CPU it
# uses while idle, then interrupts it and expects a clean exit. With ZOOM=PERCENT the user's kept zoom is
# set first, and the window must open at least that much larger than the 1015 x 591 canvas when that fits
# the display (SCREEN=WxH, 2560x1600 by default), and never larger than the display.
# usage: [ZOOM=PERCENT] [SCREEN=WxH] standalone-under-xvfb.sh STANDALONE_BINARY [IDLE_SECONDS] [SCREENSHOT.xwd]
set -euo pipefail

if [ "${1:-}" != "--inside" ]; then
    app=$(realpath "$1")
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    if [ -n "${ZOOM:-}" ]; then
        mkdir -p "$home/.config/Tessivo"
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="windowZoom" val="%s"/>\n</PROPERTIES>\n' \
            "$ZOOM" > "$home/.config/Tessivo/Dorvex.settings"
    fi
    # A home of its own: the application keeps its audio settings there.
    HOME="$home" exec xvfb-run -a -s "-screen 0 ${SCREEN:-2560x1600}x24" bash "$0" --inside "$app" "${2:-3}" "${3:-}"
fi

app=$2 idle=$3 screenshot=$4
"$app" > /dev/null 2>&1 &
pid=$!

for _ in $(seq 1 100); do
    xwininfo -root -tree 2> /dev/null | grep -q '"Tessivo Dorvex"' && break
    kill -0 "$pid" 2> /dev/null || { echo "FAIL: the application exited before showing its window"; exit 1; }
    sleep 0.2
done
geometry=$(xwininfo -root -tree | grep '"Tessivo Dorvex"' | head -1 || true)
if [ -z "$geometry" ]; then
    echo "FAIL: no window called Tessivo Dorvex appeared"
    kill -9 "$pid"
    exit 1
fi
echo "window: $geometry"
sleep 1 # let the first paint and the audio device set-up finish

if [ -n "${ZOOM:-}" ]; then
    # The largest window of that name: the frame around the plug-in's window at its final size.
    size=$(xwininfo -root -tree | grep '"Tessivo Dorvex"' | grep -oE '[0-9]+x[0-9]+\+' | tr 'x+' '  ' | sort -n | tail -1)
    read -r width height <<< "$size"
    echo "window size with a kept zoom of ${ZOOM} %: ${width} x ${height}"
    read -r screen_width screen_height <<< "$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
    if [ "$width" -gt "$screen_width" ] || [ "$height" -gt "$screen_height" ]; then
        echo "FAIL: the window (${width} x ${height}) is larger than the display (${screen_width} x ${screen_height})"
        kill -9 "$pid"
        exit 1
    fi
    # The kept zoom when it fits the display, else at least the 100 % canvas.
    if [ $((1015 * ZOOM / 100)) -le "$screen_width" ] && [ $((591 * ZOOM / 100 + 64)) -le "$screen_height" ]; then
        expected=$ZOOM
    else
        expected=100
    fi
    if [ "$width" -lt $((1015 * expected / 100)) ] || [ "$height" -lt $((591 * expected / 100)) ]; then
        echo "FAIL: the window is smaller than the canvas at ${expected} %"
        kill -9 "$pid"
        exit 1
    fi
fi

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$idle"
after=$(ticks)
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.1f", 100 * t / hz / s }')
echo "idle CPU of the open window: ${cpu} % of one core over ${idle} s"

if [ -n "$screenshot" ] && command -v xwd > /dev/null; then
    xwd -root -silent > "$screenshot"
fi

kill -INT "$pid"
for _ in $(seq 1 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.2
done
if kill -0 "$pid" 2> /dev/null; then
    echo "FAIL: the application did not quit within 10 s of the interrupt"
    kill -9 "$pid"
    exit 1
fi
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    echo "FAIL: the application exited with status $status"
    exit 1
fi
if awk -v c="$cpu" 'BEGIN { exit !(c > 10.0) }'; then
    echo "FAIL: an idle window should cost next to nothing"
    exit 1
fi
echo "quit cleanly"
