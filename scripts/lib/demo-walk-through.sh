# shellcheck shell=bash
# The walk-through of `scripts/demo --auto`: each step says what it does, shows the keyboard's
# state before and after, and saves a screenshot. Sourced by scripts/demo.

# The settings page covers the hub window; its tab pages lie at (202, 48) inside it, the
# function panel beside its right edge, and the panel's macro library at (0, 48) inside that.
# Each click_* helper takes a section and an item of the description file that places the
# control.
click_page_item() { # section item
    locate "$hub_title"
    click_item "$box_x" "$box_y" Buttons.xml "$1" "$2"
}
click_tab_item() { # section item [file]
    locate "$hub_title"
    click_item $((box_x + 202)) $((box_y + 48)) "${3:-Buttons.xml}" "$1" "$2"
}
panel_item_point() { # section item
    locate "$hub_title"
    item_point $((box_x + box_width)) "$box_y" Buttons.xml "$1" "$2"
}
click_panel_item() { # section item
    local point
    point=$(panel_item_point "$1" "$2")
    # shellcheck disable=SC2086 # the point is two numbers
    click_at $point
}
click_library_item() { # item
    locate "$hub_title"
    click_item $((box_x + box_width)) $((box_y + 48)) Buttons.xml MACRO_MANAGEMENT_DLG "$1"
}
click_dialog_item() { # title section item
    locate "$1"
    click_item "$box_x" "$box_y" Buttons.xml "$2" "$3"
}
click_dialog_at() { # title x y: a point of a dialog the description files do not place
    locate "$1"
    click_at $((box_x + $2)) $((box_y + $3))
}
click_key() { # n: key button n of the key page
    click_tab_item KEYBOARD "BUTTON_$1" KeyboardButtons.xml
}

# step NAME TITLE FUNCTION [WINDOW]: runs one step of the walk-through between two looks at the
# keyboard, then screenshots WINDOW (the hub by default; "screen" for the whole screen; "none"
# when the step took its own).
step() {
    local before after
    echo "== $2"
    before=$(board dump)
    echo "  keyboard before: $(board_summary "$before")"
    "$3"
    after=$(board dump)
    if [[ "$after" == "$before" ]]; then
        echo "  keyboard after:  unchanged"
    else
        echo "  keyboard after:  $(board_summary "$after")"
        show_changes "$before" "$after"
    fi
    [[ "${4:-}" == none ]] || screenshot "$1" "${4:-}"
}

expect() { # what command...: fails the demo when the condition does not come within ten seconds
    local what=$1
    shift
    wait_for "$@" || fail "$what did not happen"
}

# The agent's upload ends by reading the brightness (command 8C) since the log was cleared.
upload_done() {
    board log | grep -q '"command 07 8C'
}

# Clicks Apply on the page and waits for the upload and for the wait dialog to close.
page_apply() {
    board clear-log >/dev/null
    click_page_item MAIN BUTTON_APPLY
    expect "the agent's upload" upload_done
    await_window_gone DLGLoading
}

# --- The keyboard, the agent and the hub without the page -------------------------------------

hub_opens() {
    start_hub
    echo "  a second DeviceHub ends at once:"
    local status=0
    "$hub" || status=$?
    echo "  exit status $status"
}

keyboard_mode_key() {
    board "mode-key 1" >/dev/null
    expect "config.ini: Profile=1" setting_is Profile 1
    echo "  config.ini: Profile=$(setting Profile); the page shows mode 2 too"
}

keyboard_polling_key() {
    local polling
    polling=$(setting PollingRate)
    board "polling 2" >/dev/null
    expect "the agent storing the new polling rate" setting_is_not PollingRate "$polling"
    echo "  config.ini: PollingRate=$polling before, $(setting PollingRate) now"
}

# A profile written by a small program of the suite, as the page writes it, and the agent asked
# to upload it (0x650) as Apply asks it.
sample_profile_upload() {
    board "mode-key 0" >/dev/null
    expect "config.ini: Profile=0" setting_is Profile 0
    "$stage/halvra-sample-profile" | sed 's/^/  /'
    board clear-log >/dev/null
    "$stage/halvra-post" HALVRA_MECHANICAL_Hid 0x650
    expect "the agent's upload" upload_done
    show_board
}

halvra_mode_command() {
    "$stage/halvra" mode 2 | sed 's/^/  /'
    expect "TrayNotifier's notice" notice_shown
    echo "  TrayNotifier shows its notice of mode 2"
}

# --- The settings page ------------------------------------------------------------------------

page_mode_3() {
    echo "  click Mode 3, then Apply"
    click_page_item MAIN BUTTON_MODE_3
    page_apply
    expect "the keyboard switching to mode 3" board_is '.mode == 2'
    echo "  config.ini: Profile=$(setting Profile)"
}

page_new_profile() {
    echo "  click Manage profiles, NEW, type the name \"Racing\", OK"
    click_page_item MAIN BUTTON_MANAGE
    await_window ManageProfile >/dev/null
    click_dialog_item ManageProfile PROFILE_MANAGE BUTTON_NEW
    await_window Profile >/dev/null
    click_dialog_at Profile 300 70 # the name field
    xdotool type --delay 50 Racing
    screenshot profile-editor Profile
    click_dialog_item Profile NEW_PROFILE BUTTON_OK
    expect "a fourth profile in config.ini" setting_is TotalListNumber 4 MyXlistNumber
    screenshot profile-manager ManageProfile
    click_dialog_item ManageProfile PROFILE_MANAGE BUTTON_EXIT
    await_window_gone ManageProfile
    echo "  config.ini: $(setting TotalListNumber MyXlistNumber) profiles"
}

page_pick_profile() {
    echo "  click the profile list, pick \"Racing\" (the one profile no mode uses)"
    click_page_item MAIN BUTTON_PROFILE
    sleep 0.8 # the list has no title to wait for
    screenshot profile-list hub-area
    locate "$hub_title"
    click_at $((box_x + 60)) $((box_y + 382)) # its first row, just below the button
    expect "mode 3 using profile 4" setting_is Mode_3 3 ProfileData
    echo "  config.ini: mode 3 uses profile $(($(setting Mode_3 ProfileData) + 1))," \
        "\"$(setting ProfileName MyXlistIconInfo3)\"; the keyboard learns it with the next Apply"
}

# Volume up from the panel's media keys onto F1 (key button 2), through the well of the key page.
page_drag_function_onto_key() {
    echo "  click the Key assignment tab and F1; choose Media keys in the panel's category list;"
    echo "  drag Volume up onto the well"
    click_page_item MAIN BUTTON_ASSIGN
    click_key 2
    click_panel_item FUNCTION_DLG BUTTON_ADV_LIST
    sleep 0.8 # the category list has no title to wait for
    local list list_x list_y from to
    list=$(panel_item_point FUNCTION_DLG BUTTON_ADV_LIST)
    read -r list_x list_y <<<"$list"
    click_at $((list_x - 97)) $((list_y + 87)) # "Media keys", the list's fifth row
    from=$(panel_item_point FUNC_Multi_Media BUTTON_MODE_5)
    to=$(well_point)
    # shellcheck disable=SC2086 # points are two numbers each
    drag $from $to
}
well_point() {
    locate "$hub_title"
    item_point $((box_x + 202)) $((box_y + 48)) Buttons.xml KEY_ASSIGNMENT BUTTON_FUNC
}

# Ctrl+C for F2 (key button 3) through the single-key dialog, which the empty well opens.
page_capture_key_combination() {
    echo "  click F2 and the empty well; press Ctrl+C; OK"
    click_key 3
    local well
    well=$(well_point)
    # shellcheck disable=SC2086 # the point is two numbers
    click_at $well
    await_window OSTREL_SingleKey_Dlg >/dev/null
    sleep 0.3 # the dialog's key hook is listening
    xdotool keydown ctrl sleep 0.1 key c sleep 0.1 keyup ctrl
    sleep 0.3
    screenshot key-combination-dialog hub-area
    click_dialog_item OSTREL_SingleKey_Dlg SINGLE_KEY_DLG BUTTON_OK
    await_window_gone OSTREL_SingleKey_Dlg
}

# A macro "Hello" typing "hi", recorded in a new group "Demo" and dragged onto F3 (key button 4).
page_record_macro_onto_key() {
    echo "  the panel's Macros tab: a group \"Demo\", a macro \"Hello\" recorded while typing"
    echo "  h and i; F3; drag the macro onto the well"
    click_panel_item FUNCTION_DLG BUTTON_MACRO
    click_library_item BUTTON_NEW_GROUP
    await_window Group >/dev/null
    sleep 0.3
    xdotool type --delay 30 Demo
    xdotool key Return
    await_window_gone Group
    record_macro
    click_key 4
    local from to
    locate "$hub_title"
    from="$((box_x + box_width + 45)) $((box_y + 122))" # the library's first macro
    to=$(well_point)
    # shellcheck disable=SC2086 # points are two numbers each
    drag $from $to
}
record_macro() {
    click_library_item BUTTON_NEW_MACRO
    await_window OstrelMacro >/dev/null
    sleep 0.4
    click_dialog_item OstrelMacro MACRO_DLG EDIT_MACRONAME
    xdotool type --delay 30 Hello
    click_dialog_item OstrelMacro MACRO_DLG BUTTON_RECOED
    sleep 0.3
    xdotool keydown h sleep 0.15 keyup h sleep 0.15 keydown i sleep 0.15 keyup i
    sleep 0.3
    click_dialog_item OstrelMacro MACRO_DLG BUTTON_RECOED
    screenshot macro-editor OstrelMacro
    click_dialog_item OstrelMacro MACRO_DLG BUTTON_OK
    await_window_gone OstrelMacro
    echo "  macro file: Macros/Demo/$(ls "$XDG_CONFIG_HOME/Halvra Customize Software/Macros/Demo")"
}

page_performance() {
    echo "  click the Performance tab, 250 Hz and N-key rollover (Apply comes later)"
    click_page_item MAIN BUTTON_PERFORMANCE
    click_tab_item PERFORMANCE BUTTON_POLLING_2
    click_tab_item PERFORMANCE BUTTON_N_KEY
}

page_lighting() {
    echo "  click the Lighting tab and switch \"Lock indicators\" off (Apply comes later)"
    click_page_item MAIN BUTTON_LIGHT
    click_tab_item LIGHT_CONTROL BUTTON_LIGHT_2
}

page_apply_all() {
    echo "  click Apply: the page saves the profile and the agent uploads mode 3"
    page_apply
    expect "250 Hz and N-key rollover on the keyboard" \
        board_is '.polling == 4 and .key_mode == 1'
    # Matrix positions 8, 16 and 24 are F1, F2 and F3: volume up, the first key combination and
    # the first macro.
    expect "F1, F2 and F3's new assignments on the keyboard" \
        board_is '.modes[2].matrix | .[16:18] == "AB" and .[32:34] == "E8" and .[48:50] == "B4"'
    show_board
}

keyboard_unplugged() {
    board unplug >/dev/null
    expect "config.ini: Plug=0" setting_is Plug 0
    echo "  config.ini: Plug=$(setting Plug)"
    "$stage/halvra-reg" show "$device_key" | sed 's/^/  registry: /'
    expect "DeviceHub closing" window_gone "$hub_title"
    echo "  DeviceHub closed: no keyboard is left to show"
}

walk_through() {
    shots=$(mktemp -d /tmp/halvra-demo-screens.XXXXXX)
    echo "== the keyboard as it comes from the factory"
    show_board
    start_agent
    step hub "DeviceHub opens on the keyboard registered for it" hub_opens
    step mode-key "the keyboard's own mode key: mode 2; the agent follows" keyboard_mode_key
    step polling-key "the keyboard's polling key: 500 Hz; the agent follows" keyboard_polling_key
    step sample-upload "a sample profile for mode 1 uploaded by the agent (0x650)" \
        sample_profile_upload
    step mode-command "halvra mode 2: the keyboard follows, TrayNotifier shows a notice" \
        halvra_mode_command screen
    step page-mode "the page: mode 3 and Apply; the keyboard follows" page_mode_3
    step new-profile "the page: a new profile through the profile manager" page_new_profile none
    step profile "the page: mode 3 takes the new profile from the profile list" page_pick_profile
    step key-function "the page: a function dragged onto a key" page_drag_function_onto_key \
        hub-and-panel
    step key-combination "the page: a key combination captured for a key" \
        page_capture_key_combination hub-and-panel
    step key-macro "the page: a macro recorded and put on a key" page_record_macro_onto_key \
        hub-and-panel
    step performance "the page: polling rate and rollover" page_performance
    step lighting "the page: a lighting switch" page_lighting
    step apply "the page: Apply" page_apply_all
    step unplugged "unplugging the keyboard: the agent tells the hub (0x5401)" \
        keyboard_unplugged screen
    echo "== screenshots of each step: $shots"
}
