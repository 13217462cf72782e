# shellcheck shell=bash
# The demo's virtual keyboard and settings files: sourced by scripts/demo, which sets $work,
# $stage and $config and the helpers wait_for and fail.

# The virtual keyboard takes line commands on its standard input and answers on its output.
start_board() {
    mkfifo "$work/board.in"
    "$stage/VirtualBoard" --firmware 0021 <"$work/board.in" >"$work/board.out" 2>&1 &
    pids+=($!)
    exec 3>"$work/board.in"
    wait_for grep -q '^ready ' "$work/board.out" || fail "VirtualBoard did not start"
}

lines_beyond() {
    (($(wc -l <"$work/board.out") > $1))
}

board() { # sends a command and prints its one-line answer (it comes within milliseconds)
    local before
    before=$(wc -l <"$work/board.out")
    echo "$1" >&3
    local deadline=$((${EPOCHREALTIME/./} + 5000000))
    until lines_beyond "$before"; do
        ((${EPOCHREALTIME/./} < deadline)) || fail "VirtualBoard did not answer \"$1\""
        sleep 0.01
    done
    sed -n "$((before + 1))p" "$work/board.out"
}

board_got_data() { # a data report reached the keyboard since its log was cleared
    board log | grep -q '"data '
}

# What the keyboard holds, read with jq from its "dump" (one line of JSON).
board_query() { # jq-filter [dump]: of the given dump, or of a new one
    if [[ -n "${2:-}" ]]; then
        jq -r "$1" <<<"$2"
    else
        board dump | jq -r "$1"
    fi
}

board_is() { # jq condition, true while the keyboard's state meets it
    [[ "$(board_query "$1")" == true ]]
}

# One line on the keyboard's state now: mode, polling rate, rollover and the current mode's
# brightness and lighting switches. The light command carries switches 1, 2, 3, 5, 4 in that
# order, each as 00 for on.
board_summary() { # [dump]
    board_query '.modes[.mode] as $m | ($m.lights | [scan("..")]) as $wire |
        "mode \(.mode + 1), polling \(1000 / .polling) Hz, " +
        (if .key_mode == 1 then "N-key" else "6-key" end) + " rollover, " +
        "brightness \($m.brightness), lighting " + ([range(1; 6) as $n |
            "\($n):" + (if $wire[[0, 1, 2, 4, 3][$n - 1]] == "00" then "on" else "off" end)]
            | join(" "))' "${1:-}"
}

# The current mode's key matrix, macros and combinations, for the full picture at the start and
# after an upload.
show_board() {
    echo "  $(board_summary)"
    board_query '.modes[.mode] as $m |
        "  matrix of the current mode: \($m.matrix)",
        "  macros of the current mode (non-empty slots, first 16 bytes):",
        ([$m.macros | to_entries[] | select(.value | test("^0*$") | not) |
            "    slot \(.key): \(.value[0:32])..."] | if length == 0 then ["    none"] else . end)[],
        "  combinations of the current mode: \($m.combinations | join(" "))"'
}

# What changed on the keyboard between two dumps, in the current mode of the later one: the
# summary, and each matrix position, macro slot and combination that differs.
show_changes() { # dump-before dump-after
    jq -rn --argjson a "$1" --argjson b "$2" '
        ($a.modes[$b.mode]) as $old | ($b.modes[$b.mode]) as $new |
        ([range(0; $new.matrix | length; 2) | . as $i |
            select($old.matrix[$i:$i+2] != $new.matrix[$i:$i+2]) |
            "    matrix position \($i / 2): \($old.matrix[$i:$i+2]) -> \($new.matrix[$i:$i+2])"]
         + [$new.macros | keys[] as $k | select($old.macros[$k] != $new.macros[$k]) |
            "    macro slot \($k): now \($new.macros[$k][0:32])..."]
         + [range(0; 10) as $i | select($old.combinations[$i] != $new.combinations[$i]) |
            "    combination \($i): \($old.combinations[$i]) -> \($new.combinations[$i])"])
        | .[]'
}

# config.ini is a UTF-16 INI file.
setting() { # key [section]: a value of config.ini, of section [Setting] unless told
    [[ -f "$config" ]] || return 0
    iconv -f UTF-16 -t UTF-8 "$config" | tr -d '\r' |
        awk -v section="[${2:-Setting}]" -v key="$1" '
            /^\[/ { inside = ($0 == section) }
            inside && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }'
}
setting_is() { # key value [section]
    [[ "$(setting "$1" "${3:-}")" == "$2" ]]
}
setting_is_not() { # key value [section]
    [[ "$(setting "$1" "${3:-}")" != "$2" ]]
}
