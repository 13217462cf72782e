/*
 * Builds and checks the backup manifest. Its text is a fixed title line, a "format: " line holding
 * kFormat, and a line naming the suite version. Refusal checks the title, finds the format line,
 * parses its number, and refuses formats outside 1..kFormat.
 */
#include "settings/BackupManifest.h"

#include "suite/Version.h"

#include <charconv>

namespace settings::backup_manifest {
namespace {

constexpr std::string_view kTitle = "Halvra keyboard suite settings backup\n";
constexpr std::string_view kFormatKey = "format: ";

} // namespace

std::string Text() {
    return std::string(kTitle) + std::string(kFormatKey) + std::to_string(kFormat) + "\n" +
           "written by: " + suite::kSuiteVersion + "\n";
}

std::optional<std::string> Refusal(std::string_view text) {
    // The key is searched with a leading newline, so it matches only at the start of a line.
    const size_t key = text.find(std::string("\n") + std::string(kFormatKey));
    if (!text.starts_with(kTitle) || key == std::string_view::npos) {
        return "it is not a settings backup of the Halvra keyboard suite";
    }
    // The digits start past the newline and the key; "...\nformat: 1\nwritten by..." gives
    // "1\nwritten by...".
    const std::string_view digits = text.substr(key + 1 + kFormatKey.size());
    int format = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), format);
    // The number must be followed by a newline or the end of the text. Text such as "format: 1x",
    // "format: " or a number too large for int counts as damaged.
    if (ec != std::errc() || end == digits.data() || (end != digits.end() && *end != '\n')) {
        return "its backup manifest is damaged";
    }
    if (format > kFormat || format < 1) {
        return "it was written in backup format " + std::to_string(format) + ", which version " +
               suite::kSuiteVersion + " cannot read";
    }
    return std::nullopt;
}

} // namespace settings::backup_manifest
