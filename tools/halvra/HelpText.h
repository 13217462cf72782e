/*
 * Holds the tool's manual as one raw string literal, which run_request prints unchanged for the
 * help command. parse_command_line yields that command for --help, for -h or when no command word
 * is given. Because the literal is raw, its quotes and line breaks appear exactly as written, with
 * no escaping.
 */
#pragma once

// The manual page that "halvra --help" prints.
namespace halvra {

// The text restates rules that the code enforces, so it must change along with them. The exit
// statuses 0 to 3 match kExitOk, kExitFailed, kExitUsage and kExitNoAgent. --json is accepted only
// by the table rows marked json, status and profiles. The timeout range of 1 to 3600 and its
// default of 30 seconds match read_option and Request. Numbering from 1 matches the +1 in the
// status and profile reports. --version is answered in main, before any parsing.
inline constexpr const char* kManual =
    R"(HALVRA(1)                       Halvra keyboard suite                      HALVRA(1)

NAME
    halvra - control the Halvra keyboard from a terminal

SYNOPSIS
    halvra [--json] [--timeout SECONDS] COMMAND [--] [OPERANDS]
    halvra --help
    halvra --version

DESCRIPTION
    halvra reads and writes the keyboard's settings files and talks to the keyboard agent
    (BoardAgent) through its window messages on the X11 display named by $DISPLAY. Only the
    agent talks to the keyboard: commands that change the keyboard need it running.

COMMANDS
    status          Whether the agent runs and the keyboard is plugged (unknown, and null in
                    JSON, while the agent is not running), the firmware version, the current
                    mode and its profile (name and colour), the polling rate and the key mode.
                    With --json, one JSON object.
    mode N          Switch to mode N (1, 2 or 3) through the agent, and wait until the agent
                    has recorded it in the settings.
    apply           Ask the agent to upload the current mode's settings to the keyboard, and
                    wait for its answer.
    profiles        List the profiles: number, the modes that use it, colour and name. With
                    --json, a JSON array.
    export NAME FILE
                    Copy the profile NAME to FILE. A regular FILE is replaced whole; a pipe
                    that a program reads, or a terminal, is written to; "-" is standard
                    output.
    import FILE     Add the profile held by FILE (a file written by export) to the end of the
                    list, named after FILE without its extension. FILE itself is only read.
                    A name already listed (ignoring letter case), and a FILE that is not a
                    profile (not a regular file, larger than 4 MB, or without a profile's
                    entries), are refused.
    backup FILE     Write every settings file, profile, profile picture and macro into the
                    archive FILE (tar, "-" for standard output), first a manifest that marks
                    it as this suite's backup. Refused when there are no settings.
    restore FILE    Replace all settings with the contents of the archive FILE, which must be
                    a regular file written by backup. Any other file, an archive with a path
                    outside the settings folder, a damaged or an empty archive changes
                    nothing; so does Ctrl-C. A running agent then reloads the settings and
                    uploads them to the keyboard, and an open settings page reads them anew.

NUMBERS
    Modes and profiles are numbered from 1 in every command and output, as "profiles"
    lists them: mode 1 is the first mode, profile 1 the first profile of the list.

OPTIONS
    --json              Machine-readable output for status and profiles; other commands
                        refuse it.
    --timeout SECONDS   How long mode and apply wait for the agent (default 30).
    --                  Ends the options: what follows are operands, also when they start
                        with "-" ("halvra import -- -new.ini").
    -h, --help          Print this manual.
    --version           Print the suite's version.

FILES
    $XDG_CONFIG_HOME/Halvra Customize Software/   (default ~/.config/...) all settings

EXIT STATUS
    0   Success.
    1   The command failed: a file could not be read or written, a name was refused, an
        archive was refused, or the agent did not answer in time.
    2   Wrong usage.
    3   The agent is not running (status still prints what the files say), or there is no
        X11 display to reach it on.
)";

} // namespace halvra
