# shellcheck shell=bash
# The demo's X11 side: a private Xvfb, finding windows, clicking and screenshots. Sourced by
# scripts/demo, which sets $work, $pids and the helpers wait_for and fail.

hub_title='Halvra Customize Software'
panel_width=300 # the function panel, which the page docks at its right edge

# Xvfb picks a free display number itself and writes it to the pipe, so that several demos and
# test runs side by side never share a server. Like a desktop's, it does not reset when its last
# client leaves, which could refuse a program starting at that moment.
start_xvfb() {
    mkfifo "$work/xvfb.display"
    Xvfb -displayfd 5 -screen 0 2048x1152x24 -nolisten tcp -noreset 5>"$work/xvfb.display" \
        >/dev/null 2>&1 &
    pids+=($!)
    local number=""
    read -r -t 10 number <"$work/xvfb.display" || true
    [[ -n "$number" ]] || fail "Xvfb did not start"
    export DISPLAY=":$number"
    echo "== started Xvfb on $DISPLAY"
}

titled_window() { # [--onlyvisible] title: the suite's X11 window with that title, if any
    # The suite keeps the titles its programs find each other by in the _HALVRA_TITLE property;
    # the names a window manager shows are for people.
    local only=() window
    if [[ $1 == --onlyvisible ]]; then
        only=(--onlyvisible)
        shift
    fi
    for window in $(xdotool search "${only[@]}" --class '^Halvra$' 2>/dev/null); do
        if [[ "$(xprop -id "$window" -notype _HALVRA_TITLE 2>/dev/null)" == "_HALVRA_TITLE = \"$1\"" ]]; then
            echo "$window"
            return
        fi
    done
}
window_of() { # the X11 window titled exactly $1, if any
    titled_window "$1"
}
shown_window_of() { # the mapped X11 window titled exactly $1, if any
    titled_window --onlyvisible "$1"
}
window_shown() {
    [[ -n "$(shown_window_of "$1")" ]]
}
window_gone() {
    [[ -z "$(window_of "$1")" ]]
}
await_window() { # title: prints the window once it is on the screen; fails after ten seconds
    wait_for window_shown "$1" || fail "the window \"$1\" did not appear"
    shown_window_of "$1"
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

# Windows on the screen: locate sets box_x, box_y, box_width and box_height.
window_box() { # window: its place on the screen as WIDTHxHEIGHT+X+Y
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '{ v[$1] = $2 } END { printf "%dx%d+%d+%d", v["WIDTH"], v["HEIGHT"], v["X"], v["Y"] }'
}
locate() { # title
    local window box
    window=$(shown_window_of "$1")
    [[ -n "$window" ]] || fail "the window \"$1\" is not on the screen"
    box=$(window_box "$window")
    IFS='x+' read -r box_width box_height box_x box_y <<<"$box"
}

# Where the plug-in's description files put a control ("NAME,x,y,width,height,..."): the middle
# of its rectangle, in the coordinates of the window that holds it.
layout_point() { # file section item
    awk -F'[<>,]' -v section="$2" -v item="$3" '
        $2 == section { inside = 1; next }
        $2 == "/" section { inside = 0 }
        inside && $2 == item { printf "%d %d\n", $4 + $6 / 2, $5 + $7 / 2; found = 1; exit }
        END { exit !found }' "$plugin_folder/$1" ||
        fail "$1 places no $3 in section $2"
}
item_point() { # x y file section item: the control's middle on the screen, for a window at x y
    local point dx dy
    point=$(layout_point "$3" "$4" "$5")
    read -r dx dy <<<"$point"
    echo "$(($1 + dx)) $(($2 + dy))"
}

# A click as a user makes it: the pointer reaches the point and rests a moment before the
# button goes down, since a press sent with the move can reach the program before the move.
click_at() { # x y, in screen pixels
    xdotool mousemove "$1" "$2" sleep 0.2 click 1
}
click_item() { # x y file section item: a control of the window at x y
    local point
    point=$(item_point "$@")
    # shellcheck disable=SC2086 # the point is two numbers
    click_at $point
}
# A drag as a user makes it: press, hold, move away in small steps, rest over the target, release.
drag() { # x y to-x to-y
    xdotool mousemove "$1" "$2" sleep 0.2 mousedown 1 sleep 0.4 \
        mousemove $(($1 - 5)) $(($2 + 5)) sleep 0.1 \
        mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.1 \
        mousemove "$3" "$4" sleep 0.3 mouseup 1
}

# The walk-through's screenshots, numbered in order, in the folder $shots.
shots=""
shot_number=0
screenshot() { # name [title | screen | hub-area | hub-and-panel]: a window (the hub by
    # default), the whole screen, or the screen where the hub is, with the pop-ups over it and
    # with the function panel beside it
    shot_number=$((shot_number + 1))
    local file window=root crop=()
    file="$shots/$(printf '%02d' "$shot_number")-$1.png"
    case "${2:-}" in
    screen) ;;
    hub-area | hub-and-panel)
        locate "$hub_title"
        [[ "$2" == hub-area ]] || box_width=$((box_width + panel_width))
        crop=(-crop "${box_width}x$box_height+$box_x+$box_y" +repage)
        ;;
    *) window=$(shown_window_of "${2:-$hub_title}") ;;
    esac
    sleep 0.3 # the last frame reaches the server
    import -window "${window:-root}" "${crop[@]}" "$file"
    echo "  screenshot: $file"
}
