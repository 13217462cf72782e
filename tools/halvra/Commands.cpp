/*
 * Carries out a parsed Request: run_request dispatches on the command to one runner, and each
 * runner returns one of the kExit statuses. Runners report through an Output pair of streams,
 * results on out and one-line failures prefixed "halvra:" on err. The mode and apply runners go
 * through the agent and turn its answer into a status with agent_failure, and the profile runners
 * first call prepare_settings. Backup and restore hold a StopSignals while they run and pass its
 * Caught check to the settings code; on failure a noted signal is raised again.
 */
#include "Commands.h"

#include "AgentLink.h"
#include "HelpText.h"
#include "StatusReport.h"
#include "StopSignals.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/ProfileTransfer.h"
#include "settings/SettingsBackup.h"
#include "settings/UserFolder.h"

#include <memory>

namespace halvra {
namespace {

struct Output {
    std::FILE* out;
    std::FILE* err;
    int fail(int status, const std::string& message) const {
        std::fprintf(err, "halvra: %s\n", message.c_str());
        return status;
    }
};

// Maps an agent answer to an exit status, and done gives 0 so callers can return early with if
// (status). A missing display or agent gives kExitNoAgent; a timeout, or any value not listed,
// ends as kExitFailed.
int agent_failure(AgentAnswer answer, const Output& io) {
    switch (answer) {
    case AgentAnswer::done:
        return kExitOk;
    case AgentAnswer::no_display:
        return io.fail(kExitNoAgent, display_problem());
    case AgentAnswer::not_running:
        return io.fail(kExitNoAgent, "the keyboard agent (BoardAgent) is not running");
    case AgentAnswer::timed_out:
        break;
    }
    return io.fail(kExitFailed, "the agent did not answer in time");
}

// The files a fresh installation needs, as the settings plug-in makes them on its start.
void prepare_settings() {
    settings::PrepareUserFolders();
    // ResetSettings runs first, so ReadSettings starts from the defaults; the struct is freed on
    // return and callers use none of its contents.
    auto fresh = std::make_unique<tagMECHANICAL_SETTING>();
    settings::ResetSettings(*fresh);
    settings::ReadSettings(*fresh);
}

std::string transfer_message(settings::TransferResult result, const std::string& name) {
    using settings::TransferResult;
    switch (result) {
    case TransferResult::ok:
        return {};
    case TransferResult::bad_name:
        return "\"" + name + "\" cannot be a profile name";
    case TransferResult::name_taken:
        return "a profile named \"" + name + "\" already exists";
    case TransferResult::not_found:
        return "no such profile or file: " + name;
    case TransferResult::not_a_profile:
        // The limit is shown in whole megabytes by integer division: a limit of 4194304 bytes
        // prints 4.
        return name + " is not a profile file (a regular file written by export, at most " +
               std::to_string(settings::kImportLimit / (1024 * 1024)) + " MB)";
    case TransferResult::write_failed:
        break;
    }
    return "the settings or the chosen file could not be written";
}

int run_status(const Request& request, const Output& io) {
    const Status status = read_status(agent_running());
    // The report is printed before any exit decision, so it appears even without an agent or
    // display. A display problem then outranks the agent state, printing its message and exiting
    // 3.
    std::fputs((request.json ? status_json(status) : status_text(status)).c_str(), io.out);
    if (const std::string problem = display_problem(); !problem.empty()) {
        return io.fail(kExitNoAgent, problem);
    }
    return status.agent_running ? kExitOk : kExitNoAgent;
}

int run_profiles(const Request& request, const Output& io) {
    prepare_settings();
    const auto profiles = read_profiles();
    std::fputs((request.json ? profiles_json(profiles) : profiles_text(profiles)).c_str(), io.out);
    return kExitOk;
}

int run_mode(const Request& request, const Output& io) {
    if (const int status = agent_failure(switch_mode(request.mode, request.timeout_ms), io)) {
        return status;
    }
    // read_status gets true because the agent has just answered; the line shows the typed mode
    // (request.mode + 1) and the profile the settings now record for the current mode.
    const Status now = read_status(true);
    std::fprintf(io.out, "mode %d: %s%s\n", request.mode + 1, now.profile.c_str(),
                 now.plugged ? "" : " (the keyboard is not plugged)");
    return kExitOk;
}

int run_apply(const Request& request, const Output& io) {
    if (const int status = agent_failure(full_upload(request.timeout_ms), io)) {
        return status;
    }
    // Exit status 0 even without a keyboard; plugged comes from the Plug entry that read_status
    // reads from the config file.
    std::fputs(read_status(true).plugged ? "applied\n" : "the agent has no keyboard to apply to\n",
               io.out);
    return kExitOk;
}

// The report of a command that wrote to FILE goes to standard error when FILE is "-", so that
// standard output holds only what was written.
std::FILE* report_stream(const std::string& file, const Output& io) {
    return file == "-" ? io.err : io.out;
}

int run_export(const Request& request, const Output& io) {
    prepare_settings();
    const std::string& file = request.operands[1];
    // Operand 0 is the profile name and operand 1 the file, both converted from UTF-8 to UTF-16
    // for the settings code; a failure message names the profile.
    const auto result = settings::ExportProfile(platform::utf8_to_utf16(request.operands[0]),
                                                platform::utf8_to_utf16(file));
    if (result != settings::TransferResult::ok) {
        return io.fail(kExitFailed, transfer_message(result, request.operands[0]));
    }
    std::fprintf(report_stream(file, io), "exported profile \"%s\" to %s\n",
                 request.operands[0].c_str(), file.c_str());
    return kExitOk;
}

int run_import(const Request& request, const Output& io) {
    prepare_settings();
    std::u16string name;
    const auto result = settings::ImportProfile(platform::utf8_to_utf16(request.operands[0]), name);
    const std::string name8 = platform::utf16_to_utf8(name);
    if (result != settings::TransferResult::ok) {
        // Errors about the input file name the file as typed; the others (name refused, name
        // taken, write failure) name the profile name that ImportProfile put into name.
        const bool about_file = result == settings::TransferResult::not_found ||
                                result == settings::TransferResult::not_a_profile;
        return io.fail(kExitFailed,
                       transfer_message(result, about_file ? request.operands[0] : name8));
    }
    std::fprintf(io.out, "imported profile \"%s\"\n", name8.c_str());
    return kExitOk;
}

int run_backup(const Request& request, const Output& io) {
    const std::string& file = request.operands[0];
    std::string error;
    StopSignals signals;
    // StopSignals::Caught is handed over as the backup's stop check. On failure EndIfCaught ends
    // the process by the noted signal if one came; otherwise the error is reported with status 1.
    // Leaving the scope puts the previous handlers back.
    if (!settings::BackupSettings(platform::utf8_to_utf16(file), error, StopSignals::Caught)) {
        signals.EndIfCaught();
        return io.fail(kExitFailed, error);
    }
    std::fprintf(report_stream(file, io), "backed up the settings to %s\n", file.c_str());
    return kExitOk;
}

int run_restore(const Request& request, const Output& io) {
    std::string error;
    StopSignals signals;
    if (!settings::RestoreSettings(platform::utf8_to_utf16(request.operands[0]), error,
                                   StopSignals::Caught)) {
        signals.EndIfCaught();
        return io.fail(kExitFailed, error);
    }
    // The restore has already succeeded, so any other agent answer, such as no agent running, only
    // shortens the message and the exit status stays 0.
    if (announce_restore() == AgentAnswer::done) {
        std::fputs("restored; the agent reloads the settings\n", io.out);
    } else {
        std::fputs("restored\n", io.out);
    }
    return kExitOk;
}

} // namespace

int run_request(const Request& request, std::FILE* out, std::FILE* err) {
    const Output io{out, err};
    switch (request.command) {
    case Command::help:
        std::fputs(kManual, out);
        return kExitOk;
    case Command::status:
        return run_status(request, io);
    case Command::mode:
        return run_mode(request, io);
    case Command::apply:
        return run_apply(request, io);
    case Command::profiles:
        return run_profiles(request, io);
    case Command::export_profile:
        return run_export(request, io);
    case Command::import_profile:
        return run_import(request, io);
    case Command::backup:
        return run_backup(request, io);
    case Command::restore:
        return run_restore(request, io);
    }
    // Reached only for a command value outside the enumerators, which is reported as wrong usage.
    return kExitUsage;
}

} // namespace halvra
