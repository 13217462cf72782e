# shellcheck shell=bash
# The walk-through of `scripts/demo --auto`: each step says what it does, shows the keyboard's
# state before and after, and saves a screenshot. Sourced by scripts/demo.

# Points of the settings page (it covers the hub window): the middle of each control.
page_mode_button=("" "36 144" "103 144" "169 144") # modes 1 to 3
page_profile_button="101 360"
page_first_profile_entry="60 382" # the first row of the list that opens under it
page_manage_button="101 400"
page_apply_button="940 608"
page_performance_tab="307 23"
page_lighting_tab="619 23"
# The performance tab's polling buttons 125, 250, 500 and 1000 Hz, and its rollover buttons.
page_polling_button=("" "315 132" "457 132" "599 132" "741 132")
page_n_key_button="562 236"
# The lighting tab's five switches, top to bottom.
page_lighting_switch=("" "475 248" "475 306" "475 364" "475 422" "475 480")
# The profile manager's NEW and EXIT, and the profile editor's name field and OK.
manager_new_button="66 287"
manager_exit_button="732 20"
editor_name_field="300 70"
editor_ok_button="418 299"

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
    click_page $page_apply_button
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
    click_page ${page_mode_button[3]}
    page_apply
    expect "the keyboard switching to mode 3" board_is '.mode == 2'
    echo "  config.ini: Profile=$(setting Profile)"
}

page_new_profile() {
    echo "  click Manage profiles, NEW, type the name \"Racing\", OK"
    click_page $page_manage_button
    local manager editor
    manager=$(await_window ManageProfile)
    click_in "$manager" $manager_new_button
    editor=$(await_window Profile)
    click_in "$editor" $editor_name_field
    xdotool type --delay 50 Racing
    screenshot profile-editor Profile
    click_in "$editor" $editor_ok_button
    expect "a fourth profile in config.ini" setting_is TotalListNumber 4 MyXlistNumber
    screenshot profile-manager ManageProfile
    click_in "$manager" $manager_exit_button
    await_window_gone ManageProfile
    echo "  config.ini: $(setting TotalListNumber MyXlistNumber) profiles"
}

page_pick_profile() {
    echo "  click the profile list, pick \"Racing\" (the one profile no mode uses)"
    click_page $page_profile_button
    sleep 0.4 # the list has no title to wait for
    screenshot profile-list hub-area
    click_page $page_first_profile_entry
    expect "mode 3 using profile 4" setting_is Mode_3 3 ProfileData
    echo "  config.ini: mode 3 uses profile $(($(setting Mode_3 ProfileData) + 1))," \
        "\"$(setting ProfileName MyXlistIconInfo3)\"; the keyboard learns it with the next Apply"
}

# Extension points for the key assignment page and the macro library, which are being built:
# each becomes a step of its own with the xdotool moves of their end-to-end tests.
page_drag_function_onto_key() {
    echo "  (the key assignment page comes with the function panel)"
}
page_capture_key_combination() {
    echo "  (the single-key dialog on the key page comes with the function panel)"
}
page_record_macro_onto_key() {
    echo "  (the macro library and recorder come with the function panel)"
}

page_performance() {
    echo "  click the Performance tab, 250 Hz and N-key rollover (Apply comes later)"
    click_page $page_performance_tab
    click_page ${page_polling_button[2]}
    click_page $page_n_key_button
}

page_lighting() {
    echo "  click the Lighting tab and switch \"Lock indicators\" off (Apply comes later)"
    click_page $page_lighting_tab
    click_page ${page_lighting_switch[2]}
}

page_apply_all() {
    echo "  click Apply: the page saves the profile and the agent uploads mode 3"
    page_apply
    expect "250 Hz and N-key rollover on the keyboard" \
        board_is '.polling == 4 and .key_mode == 1'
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
    step key-function "the page: a function dragged onto a key" page_drag_function_onto_key none
    step key-combination "the page: a key combination captured for a key" \
        page_capture_key_combination none
    step key-macro "the page: a macro recorded and put on a key" page_record_macro_onto_key none
    step performance "the page: polling rate and rollover" page_performance
    step lighting "the page: a lighting switch" page_lighting
    step apply "the page: Apply" page_apply_all
    step unplugged "unplugging the keyboard: the agent tells the hub (0x5401)" \
        keyboard_unplugged screen
    echo "== screenshots of each step: $shots"
}
