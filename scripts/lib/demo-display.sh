# shellcheck shell=bash
# The demo's X11 side: a private Xvfb, finding windows, clicking and screenshots. Sourced by
# scripts/demo, which sets $work, $pids and the helpers wait_for and fail.

hub_title='Halvra Customize Software'

# Xvfb picks a free display number itself and writes it to the pipe, so that several demos and
# test runs side by side never share a server.
start_xvfb() {
    mkfifo "$work/xvfb.display"
    Xvfb -displayfd 5 -screen 0 1680x1050x24 -nolisten tcp 5>"$work/xvfb.display" \
        >/dev/null 2>&1 &
    pids+=($!)
    local number=""
    read -r -t 10 number <"$work/xvfb.display" || true
    [[ -n "$number" ]] || fail "Xvfb did not start"
    export DISPLAY=":$number"
    echo "== started Xvfb on $DISPLAY"
}

window_of() { # the X11 window titled exactly $1, if any
    xdotool search --name "^$1\$" 2>/dev/null | head -1 || true
}
shown_window_of() { # the mapped X11 window titled exactly $1, if any
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true
}
window_shown() {
    [[ -n "$(shown_window_of "$1")" ]]
}
window_gone() {
    [[ -z "$(window_of "$1")" ]]
}
await_window() { # title: prints the window once it is on the screen; fails after ten seconds
    local window
    window=$(timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1) ||
        true
    [[ -n "$window" ]] || fail "the window \"$1\" did not appear"
    echo "$window"
}
await_window_gone() { # title
    wait_for window_gone "$1" || fail "the window \"$1\" did not close"
}

hub_shown() {
    window_shown "$hub_title"
}
notice_shown() {
    window_shown 'Halvra Customize Software Notice'
}
tray_running() {
    [[ -n "$(window_of 'Halvra Customize Software TrayNotifier')" ]]
}
tray_gone() {
    ! tray_running
}

# A click as a user makes it: the pointer reaches the point and rests a moment before the
# button goes down, since a press sent with the move can reach the program before the move.
click_at() { # x y, in screen pixels
    xdotool mousemove "$1" "$2" sleep 0.2 click 1
}
click_in() { # window x y: a point of the window
    local x y
    IFS='x+' read -r _ _ x y <<<"$(window_box "$1")"
    click_at $((x + $2)) $((y + $3))
}
click_page() { # x y: a point of the settings page, which covers the hub window
    click_in "$(shown_window_of "$hub_title")" "$1" "$2"
}

# The walk-through's screenshots, numbered in order, in the folder $shots.
shots=""
shot_number=0
screenshot() { # name [title | screen | hub-area]: a window (the hub by default), the whole
    # screen, or the screen where the hub is, with the pop-ups over it
    shot_number=$((shot_number + 1))
    local file window crop=()
    file="$shots/$(printf '%02d' "$shot_number")-$1.png"
    case "${2:-}" in
    screen) window=root ;;
    hub-area)
        window=root
        crop=(-crop "$(window_box "$(shown_window_of "$hub_title")")" +repage)
        ;;
    *) window=$(shown_window_of "${2:-$hub_title}") ;;
    esac
    sleep 0.3 # the last frame reaches the server
    import -window "${window:-root}" "${crop[@]}" "$file"
    echo "  screenshot: $file"
}
window_box() { # window: its place on the screen as WIDTHxHEIGHT+X+Y
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '{ v[$1] = $2 } END { printf "%dx%d+%d+%d", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }'
}
