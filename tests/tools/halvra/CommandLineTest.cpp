/*
 * Checks halvra::parse_command_line against a table of argument lists. Each list either yields a
 * request with the expected command and operands, or is refused with a non-empty error message. A
 * second test checks the typed fields a request carries: the mode operand as a zero-based number,
 * the timeout converted to milliseconds, and the json flag, which is refused for commands that
 * print no JSON.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using halvra::Command;

// One row of the table; operands defaults to empty so rows without operands can leave it out.
struct Case {
    std::vector<std::string> arguments;
    std::optional<Command> command; // nothing: refused
    std::vector<std::string> operands = {};
};

TEST(HalvraCommandLine, CommandsOperandsAndOptions) {
    // The rows show that options may come before or after the command. They show that mode takes 3
    // but refuses 0, 4 and two, that export needs two operands, that --timeout needs a non-zero
    // value, and that an unknown option such as --verbose is refused.
    const Case cases[] = {
        {{}, Command::help},
        {{"--help"}, Command::help},
        {{"status", "-h"}, Command::help},
        {{"status", "--json"}, Command::status},
        {{"--json", "profiles"}, Command::profiles},
        {{"mode", "3"}, Command::mode, {"3"}},
        {{"export", "Game", "-out.ini"}, Command::export_profile, {"Game", "-out.ini"}},
        {{"import", "game.ini"}, Command::import_profile, {"game.ini"}},
        {{"apply", "--timeout", "5"}, Command::apply},
        {{"backup", "a.tar"}, Command::backup, {"a.tar"}},
        {{"restore", "a.tar"}, Command::restore, {"a.tar"}},
        {{"mode", "0"}, std::nullopt},
        {{"mode", "4"}, std::nullopt},
        {{"mode", "two"}, std::nullopt},
        {{"mode"}, std::nullopt},
        {{"export", "Game"}, std::nullopt},
        {{"status", "extra"}, std::nullopt},
        {{"apply", "--timeout", "0"}, std::nullopt},
        {{"apply", "--timeout"}, std::nullopt},
        {{"frobnicate"}, std::nullopt},
        {{"--verbose", "status"}, std::nullopt},
        // "--" ends the options; "-" alone is an operand (standard output).
        {{"import", "--", "--odd.ini"}, Command::import_profile, {"--odd.ini"}},
        {{"--", "import", "-h"}, Command::import_profile, {"-h"}},
        {{"backup", "-"}, Command::backup, {"-"}},
        {{"export", "Game", "--", "-"}, Command::export_profile, {"Game", "-"}},
        {{"import", "--", "a", "b"}, std::nullopt},
        // --json only where there is JSON output.
        {{"--json", "apply"}, std::nullopt},
        {{"mode", "2", "--json"}, std::nullopt},
        {{"backup", "a.tar", "--json"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The arguments joined with trailing spaces, used only to label failures; an empty list
        // gives an empty label.
        std::string label;
        for (const auto& argument : c.arguments) {
            label += argument + " ";
        }
        std::string error;
        const auto request = halvra::parse_command_line(c.arguments, error);
        // ASSERT ends the test at the first row whose success differs from the table, because
        // dereferencing c.command below needs the two to agree.
        ASSERT_EQ(request.has_value(), c.command.has_value()) << label << error;
        if (request) {
            EXPECT_EQ(request->command, *c.command) << label;
            EXPECT_EQ(request->operands, c.operands) << label;
        } else {
            // A refusal must always explain itself through the error string.
            EXPECT_FALSE(error.empty()) << label;
        }
    }
}

TEST(HalvraCommandLine, ModesAreTypedFromOneAndOptionsAreKept) {
    std::string error;
    // Mode 2 on the command line is stored as 1, and a timeout of 7 becomes 7000, so the option
    // value is read as seconds.
    const auto request = halvra::parse_command_line({"--timeout", "7", "mode", "2"}, error);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->mode, 1);
    EXPECT_EQ(request->timeout_ms, 7000u);
    const auto json = halvra::parse_command_line({"status", "--json"}, error);
    ASSERT_TRUE(json);
    EXPECT_TRUE(json->json);
    // The same error string is reused; after this refusal it must say that apply has no JSON
    // output.
    EXPECT_FALSE(halvra::parse_command_line({"apply", "--json"}, error));
    EXPECT_NE(error.find("no JSON output"), std::string::npos) << error;
}

} // namespace
