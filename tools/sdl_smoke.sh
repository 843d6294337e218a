#!/usr/bin/env bash
# The SDL back-end as a person meets it, on a virtual X display:
#   tools/sdl_smoke.sh PROGRAM [SCREENSHOT.png]
# Starts Xvfb on a free display, starts PROGRAM (pellorin) there with a fixed window size, clicks
# the toolbar's Date button at the place the headless run of the same size puts it, types a line,
# saves with Ctrl+S through the Save As dialog, closes with Alt+F4 and checks that the program
# ended by itself and that the saved file, read back by the program, holds the date line and the
# typed text; resizing re-lays the screen. Prints the program's CPU use while idle (a figure, never a check). Exit 0 on
# success, 1 on failure, 77 when Xvfb, xdotool or the SDL back-end is missing.
set -uo pipefail

program="${1:-}"
screenshot="${2:-}"
idle_seconds="${PELLORIN_SMOKE_IDLE_SECONDS:-10}"
screen_w=1024
screen_h=768
typed='Typed under Xvfb: Hello, World! (1+1=2) #42'

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*"
    if [ -n "${work:-}" ] && [ -s "$work/program.log" ]; then
        echo "--- the program's output:"
        cat "$work/program.log"
    fi
    exit 1
}

[ -n "$program" ] && [ -x "$program" ] || {
    echo "usage: tools/sdl_smoke.sh PROGRAM [SCREENSHOT.png]"
    exit 2
}
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (tools/setup-deps.sh installs it)"
command -v xdotool >/dev/null || skip "xdotool is not installed (tools/setup-deps.sh installs it)"
command -v python3 >/dev/null || skip "python3 is not installed"

work="$(mktemp -d "${TMPDIR:-/tmp}/pellorin-sdl-smoke.XXXXXX")" || fail "cannot make a temporary folder"
xvfb_pid=""
app_pid=""
cleanup() {
    # Only the processes this script started, by their ids.
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        kill "$app_pid" 2>/dev/null
        sleep 0.2
        kill -9 "$app_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null
        sleep 0.2
        kill -9 "$xvfb_pid" 2>/dev/null
    fi
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export XDG_CONFIG_HOME="$work/config" # a fresh profile: the toolbar where it starts
export XDG_STATE_HOME="$work/state" # and no recovery copies of other runs
mkdir -p "$XDG_CONFIG_HOME"
unset WAYLAND_DISPLAY

# --- Where the Date button is: the headless run of the same screen size has the same layout.
cat >"$work/layout.script" <<EOF
idle
dump $work/layout.json
EOF
timeout 60 "$program" --backend=headless --screen=${screen_w}x${screen_h} --script "$work/layout.script" \
    >"$work/program.log" 2>&1 || fail "the headless layout run failed"
# The toolbar ("ToolbarWindow32") ends with the Date button, a button with an arrow section
# (the rightmost 13 pixels), then the find box when the bar lies horizontally: aim at the middle
# of the Date button's 23-pixel button part.
point="$(python3 - "$work/layout.json" <<'EOF'
import json, sys
found = []
def walk(nodes):
    for w in nodes:
        # The main toolbar (AFX_IDW_TOOLBAR), not the format bar under it.
        if w.get("class") == "ToolbarWindow32" and w.get("visible") and w.get("id") == 59392:
            found.append(w)
        walk(w.get("children", []))
walk(json.load(open(sys.argv[1]))["windows"])
if not found:
    sys.exit("no toolbar in the window dump")
left, top, right, bottom = found[0]["client"]
boxes = [c for c in found[0].get("children", []) if c.get("class") == "ComboBox" and c.get("visible")]
if boxes:
    right = min(b["window"][0] for b in boxes)
print(right - 13 - 12, (top + bottom) // 2)
EOF
)" || fail "cannot find the toolbar in the headless window dump"
read -r date_x date_y <<<"$point"

# The same point in the headless run appends the date: the point is the Date button's.
cat >"$work/check.script" <<EOF
idle
click $date_x $date_y
idle
dump doc $work/check.txt
EOF
timeout 60 "$program" --backend=headless --screen=${screen_w}x${screen_h} --script "$work/check.script" \
    >"$work/program.log" 2>&1 || fail "the headless check of the Date button's place failed"
grep -Eqx '[0-9]{2}/[0-9]{2}/[0-9]{2}' "$work/check.txt" ||
    fail "a click at $date_x,$date_y in the headless run did not append the date: $(head -c 200 "$work/check.txt")"
echo "the Date button is at $date_x,$date_y"

# --- A virtual display on a free number, which Xvfb picks and writes to a pipe.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '\n' <"$work/display")"
echo "Xvfb on $DISPLAY"

# --- The program on the SDL back-end, in the temporary folder.
saved="$work/saved.rtf"
# Under AddressSanitizer: D-Bus, which SDL opens for the desktop's services, keeps a buffer that
# it never frees; the rest of the leak checks stay as they are.
supp="$(sed -n 's/\(^\|.*:\)suppressions=\([^:]*\).*/\2/p' <<<"${LSAN_OPTIONS:-}")"
{
    [ -n "$supp" ] && [ -r "$supp" ] && cat "$supp"
    echo "leak:libdbus-1.so"
} >"$work/lsan.supp"
sdl_lsan="$(sed 's/\(^\|:\)suppressions=[^:]*//' <<<"${LSAN_OPTIONS:-}")"
sdl_lsan="${sdl_lsan:+$sdl_lsan:}suppressions=$work/lsan.supp"
(cd "$work" && LSAN_OPTIONS="$sdl_lsan" exec "$program" --backend=sdl --screen=${screen_w}x${screen_h}) >"$work/program.log" 2>&1 &
app_pid=$!

window=""
for _ in $(seq 1 150); do
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    window="$(xdotool search --onlyvisible --name '^Pellorin - NewFile1$' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "no visible window titled 'Pellorin - NewFile1' appeared"
geometry="$(xdotool getwindowgeometry --shell "$window")"
width="$(sed -n 's/^WIDTH=//p' <<<"$geometry")"
height="$(sed -n 's/^HEIGHT=//p' <<<"$geometry")"
[ "$width" = "$screen_w" ] && [ "$height" = "$screen_h" ] ||
    fail "the window is ${width}x${height}, not the ${screen_w}x${screen_h} asked for with --screen"

# There is no window manager: give the window the keyboard, and the pointer a place inside it.
xdotool windowfocus "$window" 2>/dev/null
xdotool mousemove --window "$window" 500 400

# Idle: nothing happens for a while; the CPU time the program used meanwhile, from /proc.
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
hz="$(getconf CLK_TCK)"
sleep 1
before="$(ticks)"
sleep "$idle_seconds"
after="$(ticks)"
awk -v t=$((after - before)) -v hz="$hz" -v s="$idle_seconds" \
    'BEGIN { printf "idle CPU: %.2f s of CPU in %d s (%.1f%%)\n", t / hz, s, 100 * t / hz / s }'

# --- Resizing: the window made smaller re-lays the screen at the new size (not the old picture
# scaled down): the document window keeps its width, so a point near its right side, which a
# scaled picture would move onto the grey MDI background, stays inside the white text area.
xdotool windowsize "$window" 900 700
resized=""
for _ in $(seq 1 100); do
    geometry="$(xdotool getwindowgeometry --shell "$window")"
    [ "$(sed -n 's/^WIDTH=//p' <<<"$geometry")x$(sed -n 's/^HEIGHT=//p' <<<"$geometry")" = 900x700 ] && resized=1 && break
    sleep 0.1
done
[ -n "$resized" ] || fail "the window did not take the size 900x700"
if command -v import >/dev/null; then
    pixel() { import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | tail -1; }
    laid=""
    for _ in $(seq 1 100); do
        pixel 540 300 | grep -q '#FFFFFF' && laid=1 && break
        sleep 0.1
    done
    [ -n "$laid" ] || fail "after resizing to 900x700 the point 540,300 is not in the text area: $(pixel 540 300)"
else
    echo "no pixel check of the resized window: ImageMagick's import is not installed"
fi

# --- The person's steps. Input is queued in order, so the Save As dialog's modal loop gets the
# keys typed after Ctrl+S even if it opens a moment later.
date_before="$(date +%m/%d/%y)"
xdotool mousemove --window "$window" "$date_x" "$date_y" click 1
xdotool type --delay 15 "$typed"
xdotool key ctrl+s
xdotool type --delay 15 "$saved"
xdotool key Return

for _ in $(seq 1 150); do
    [ -s "$saved" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
date_after="$(date +%m/%d/%y)"
[ -s "$saved" ] || fail "Ctrl+S and the Save As dialog did not write $saved"

if [ -n "$screenshot" ]; then
    mkdir -p "$(dirname "$screenshot")"
    sleep 0.5 # the last frame after the dialog closed
    if command -v import >/dev/null; then
        import -window root "$screenshot" 2>/dev/null && echo "screenshot: $screenshot"
    elif command -v xwd >/dev/null && [ -x /usr/bin/convert ]; then
        xwd -root -silent | /usr/bin/convert xwd:- "$screenshot" 2>/dev/null && echo "screenshot: $screenshot"
    else
        echo "no screenshot: neither ImageMagick's import nor xwd with convert is installed"
    fi
fi

# --- Closing: the document is saved, so no question; the program must end by itself.
xdotool key alt+F4
status=""
for _ in $(seq 1 150); do
    state="$(awk '{ print $3 }' "/proc/$app_pid/stat" 2>/dev/null)"
    if [ -z "$state" ] || [ "$state" = Z ]; then
        wait "$app_pid"
        status=$?
        app_pid=""
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || fail "the program did not end after Alt+F4 (a question left open, or a hang)"
[ "$status" = 0 ] || fail "the program ended with exit code $status"

# --- The saved file, read back by the program itself.
cat >"$work/read.script" <<EOF
idle
dump doc $work/read.txt
EOF
timeout 60 "$program" --backend=headless --screen=${screen_w}x${screen_h} --script "$work/read.script" "$saved" \
    >"$work/program.log" 2>&1 || fail "the headless run could not open $saved"
got="$(cat "$work/read.txt")"
ok=""
for d in "$date_before" "$date_after"; do
    [ "$got" = "$d"$'\n'"$typed" ] && ok=1
done
[ -n "$ok" ] || fail "the saved document is not the date line and the typed text:
--- expected
$date_before
$typed
--- got
$got
--- the file
$(head -c 2000 "$saved")"
head -c 5 "$saved" | grep -q '{\\rtf' || fail "$saved is not RTF"

echo "sdl smoke: passed"
exit 0
