/*
 * Exercises VirtualKeyboard directly, without a channel: the fixture feeds it output reports on
 * the command and data collections and records every input report it sends through the sink.
 * Commands change settings, start uploads whose data is stored only when complete, or ask for
 * answers and read-back streams. Key presses, mode keys, keyboard-side events and macro recording
 * send input reports. Each test starts from the factory state with firmware 0x0021, and tests
 * whose cases need a fresh keyboard call reset between them.
 */
#include "tools/virtualboard/VirtualKeyboard.h"

#include "platform/base/Clock.h"
#include "suite/Limits.h"
#include "tests/support/ScopedClock.h"

#include <gtest/gtest.h>

using namespace virtualboard;
using Bytes = std::vector<uint8_t>;

namespace {

// Pads an output report to the 8 bytes the keyboard takes.
Bytes report8(Bytes bytes) {
    bytes.resize(8, 0);
    return bytes;
}

// An input report as the keyboard sends it: report number 8, then eight bytes.
Bytes input(Bytes payload) {
    payload.resize(8, 0);
    payload.insert(payload.begin(), 0x08);
    return payload;
}

class VirtualKeyboardTest : public ::testing::Test {
protected:
    VirtualKeyboardTest() {
        // Every input report must arrive on the command collection, and sent_ keeps the reports in
        // the order they were sent.
        keyboard_.set_input_sink([this](uint8_t collection, std::span<const uint8_t> report) {
            EXPECT_EQ(collection, VirtualKeyboard::kCommandCollection);
            sent_.emplace_back(report.begin(), report.end());
        });
    }
    void command(Bytes bytes) {
        keyboard_.receive_output(VirtualKeyboard::kCommandCollection, report8(std::move(bytes)));
    }
    // Sends bytes as the host does: 7-byte chunks in 8-byte reports, zero-padded to `reports`.
    void data(const Bytes& bytes, size_t reports) {
        // Byte k goes into report k / 7 at place k % 7, and the eighth byte of each report stays
        // zero. For example, 10 bytes with reports = 3 put bytes 0 to 6 in the first report, bytes
        // 7 to 9 in the second, and leave the third all zero.
        for (size_t i = 0; i < reports; ++i) {
            Bytes chunk(8, 0);
            for (size_t j = 0; j < 7 && 7 * i + j < bytes.size(); ++j) {
                chunk[j] = bytes[7 * i + j];
            }
            keyboard_.receive_output(VirtualKeyboard::kDataCollection, chunk);
        }
    }
    // Always sends ten data reports, one per combination entry, and entries that are not given go
    // out as all-zero reports.
    void combination_reports(const std::vector<Bytes>& entries) {
        for (size_t i = 0; i < 10; ++i) {
            keyboard_.receive_output(VirtualKeyboard::kDataCollection,
                                     report8(i < entries.size() ? entries[i] : Bytes{}));
        }
    }
    Bytes answer() { return keyboard_.answer(VirtualKeyboard::kCommandCollection); }

    VirtualKeyboard keyboard_{0x0021};
    std::vector<Bytes> sent_;
};

// Only first_code varies between blocks, so two blocks from different codes compare unequal.
MacroBlock macro_with(uint8_t first_code) {
    MacroBlock block{0x00, 0x01, 0x80, 0x00, first_code, 0x00, 0x05, first_code};
    return block;
}

} // namespace

// Positions 13, 106, 127 and 128 are spot-checked, and later tests rely on position 13 holding
// 0xAC.
TEST_F(VirtualKeyboardTest, PowersOnWithTheFactoryState) {
    const KeyboardState state = keyboard_.state();
    EXPECT_EQ(state.firmware, 0x0021);
    EXPECT_EQ(state.mode, 0);
    EXPECT_EQ(state.polling, 1);
    for (const ModeState& mode : state.modes) {
        EXPECT_EQ(mode.matrix, factory_matrix());
        EXPECT_EQ(mode.brightness, 3);
    }
    EXPECT_EQ(factory_matrix()[13], 0xAC);
    EXPECT_EQ(factory_matrix()[106], 0x31);
    EXPECT_EQ(factory_matrix()[127], 0xAB);
    EXPECT_EQ(factory_matrix()[128], 0x00);
}

TEST_F(VirtualKeyboardTest, SettingCommandsChangeTheirPart) {
    struct Case {
        Bytes command;
        uint8_t mode, polling, key_mode;
        std::array<uint8_t, 5> lights_mode_2;
    };
    // The cases run in order on one keyboard, so each row's expected values include the earlier
    // rows. A refused command leaves its row equal to the row before it.
    const std::vector<Case> cases = {
        {{0x07, 0x03, 0x03}, 2, 1, 0, {}},
        {{0x07, 0x03, 0x04}, 2, 1, 0, {}}, // no fourth mode
        {{0x07, 0x01, 0x08}, 2, 8, 0, {}},
        {{0x07, 0x01, 0x03}, 2, 8, 0, {}}, // not a polling value
        {{0x07, 0x11, 0x01}, 2, 8, 1, {}},
        {{0x07, 0x06, 0x03, 0x00, 0x00, 0x01, 0x00, 0x00}, 2, 8, 1, {0, 0, 1, 0, 0}},
        {{0x06, 0x03, 0x01}, 2, 8, 1, {0, 0, 1, 0, 0}}, // not a command
    };
    for (const Case& c : cases) {
        command(c.command);
        const KeyboardState state = keyboard_.state();
        EXPECT_EQ(state.mode, c.mode);
        EXPECT_EQ(state.polling, c.polling);
        EXPECT_EQ(state.key_mode, c.key_mode);
        EXPECT_EQ(state.modes[2].lights, c.lights_mode_2);
    }
    // None of these setting commands sends an input report.
    EXPECT_TRUE(sent_.empty());
}

// Selects mode index 1 and uploads its matrix, two macros and combinations, then changes key mode
// and polling. All of the mode data must land in modes[1] alone.
TEST_F(VirtualKeyboardTest, CompleteUploadStoresTheModesDeviceData) {
    Matrix matrix = factory_matrix();
    matrix[106] = 0xAB;
    matrix[3] = 0xB4;
    matrix[1] = 0xB5;
    matrix[30] = 0xE8;
    const MacroBlock first = macro_with(0x04), second = macro_with(0x05);

    // As in the lights case above, byte 2 names the mode as index plus one, and bytes 3 to 7
    // become its five light values.
    command({0x07, 0x06, 0x02, 0x00, 0x01, 0x00, 0x00, 0x01});
    command({0x07, 0x03, 0x02});
    command({0x07, 0x04, 0x02, 0x88});
    data(Bytes(matrix.begin(), matrix.end()), 23);
    command({0x07, 0x05, 0x02, 0x00});
    data(Bytes(first.begin(), first.end()), 35);
    command({0x07, 0x05, 0x02, 0x01});
    data(Bytes(second.begin(), second.end()), 35);
    command({0x07, 0x15});
    combination_reports({{0xE0, 0x06}, {0xE1, 0xE2, 0x2B}});
    command({0x07, 0x11, 0x01});
    command({0x07, 0x01, 0x02});

    const KeyboardState state = keyboard_.state();
    const ModeState& mode = state.modes[1];
    EXPECT_EQ(state.mode, 1);
    EXPECT_EQ(mode.lights, (std::array<uint8_t, 5>{0, 1, 0, 0, 1}));
    EXPECT_EQ(mode.matrix, matrix);
    EXPECT_EQ(mode.macros[0], first);
    EXPECT_EQ(mode.macros[1], second);
    EXPECT_EQ(mode.macros[2], MacroBlock{});
    EXPECT_EQ(mode.combinations[0], (Combination{0xE0, 0x06, 0, 0}));
    EXPECT_EQ(mode.combinations[1], (Combination{0xE1, 0xE2, 0x2B, 0}));
    EXPECT_EQ(mode.combinations[2], Combination{});
    EXPECT_EQ(state.key_mode, 1);
    EXPECT_EQ(state.polling, 2);
    EXPECT_EQ(state.modes[0].matrix, factory_matrix()) << "other modes keep their data";
    EXPECT_EQ(state.modes[0].macros[0], MacroBlock{});
    // The log keeps one line per output report: 8 commands, 23 matrix reports, 2 × 35 macro
    // reports and 10 combination reports.
    EXPECT_EQ(keyboard_.received_log().size(), 8u + 23 + 70 + 10);
    EXPECT_EQ(keyboard_.received_log()[0], "command 07 06 02 00 01 00 00 01");
    // Entry 3 is the first data report: the first seven matrix bytes, with positions 1 and 3
    // changed, then the padding zero.
    EXPECT_EQ(keyboard_.received_log()[3], "data 29 B5 2B B4 E1 E0 00 00");
}

// Data sent without an upload command, an upload cut short by another command, and a macro upload
// naming a slot that does not exist must all leave the stored data unchanged.
TEST_F(VirtualKeyboardTest, IncompleteOrStrayDataIsNotStored) {
    Matrix zeros{};
    data(Bytes(zeros.begin(), zeros.end()), 23); // no command before
    command({0x07, 0x04, 0x01, 0x88});
    data(Bytes(zeros.begin(), zeros.end()), 5);
    command({0x07, 0x83}); // a command cuts the transfer short
    // These 18 reports come after 07 83 ended the transfer, so 5 + 18 = 23 reports still do not
    // complete a matrix upload.
    data(Bytes(zeros.begin(), zeros.end()), 18);
    command({0x07, 0x05, 0x01, 0x0C}); // the keyboard has no slot 12
    data(Bytes(35 * 7, 0x11), 35);
    const KeyboardState state = keyboard_.state();
    EXPECT_EQ(state.modes[0].matrix, factory_matrix());
    for (const ModeState& mode : state.modes) {
        for (const MacroBlock& block : mode.macros) {
            EXPECT_EQ(block, MacroBlock{});
        }
    }
}

// Query commands are answered through answer() rather than through the input sink.
TEST_F(VirtualKeyboardTest, AnswersModeAndBrightnessQueries) {
    command({0x07, 0x03, 0x03});
    command({0x07, 0x83});
    EXPECT_EQ(answer(), report8({0x07, 0x83, 0x03}));
    command({0x07, 0x11, 0x01});
    EXPECT_EQ(answer(), report8({0x07, 0x11, 0x01})) << "other commands are echoed";

    // Each pair is a brightness level set in mode index 2 and the answer expected for it. Levels 3
    // and 4 both give 0x04 in byte 3, while byte 4 keeps counting from 1 to 5.
    const std::vector<std::pair<uint8_t, Bytes>> levels = {{0, {0x07, 0x8C, 0x03, 0x00, 0x01}},
                                                           {1, {0x07, 0x8C, 0x03, 0x01, 0x02}},
                                                           {2, {0x07, 0x8C, 0x03, 0x02, 0x03}},
                                                           {3, {0x07, 0x8C, 0x03, 0x04, 0x04}},
                                                           {4, {0x07, 0x8C, 0x03, 0x04, 0x05}}};
    for (const auto& [level, expected] : levels) {
        ASSERT_TRUE(keyboard_.set_brightness(level));
        command({0x07, 0x8C, 0x03});
        EXPECT_EQ(answer(), report8(expected)) << int(level);
    }
    command({0x07, 0x8C, 0x01});
    // Brightness was set only in mode index 2, so mode 0, queried as 01, still answers with the
    // factory level 3.
    EXPECT_EQ(answer(), report8({0x07, 0x8C, 0x01, 0x04, 0x04})) << "mode 0 keeps level 3";
}

// Each read-back sends its reports plus one extra report at index 10. A host that drops the extra
// report gets the stored bytes followed by zeros up to 8 bytes per report.
TEST_F(VirtualKeyboardTest, ReadBacksStreamWithOneInterleavedReport) {
    const MacroBlock recorded = macro_with(0x1E);
    // A block is uploaded to slot 0x10 of mode index 0 first. The second case then reads back the
    // recorded block, and the third, for another mode and slot, reads zeros.
    command({0x07, 0x05, 0x01, 0x10});
    data(Bytes(recorded.begin(), recorded.end()), 35);

    struct Case {
        Bytes command;
        size_t reports;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {{0x07, 0x84, 0x01}, 20, Bytes(factory_matrix().begin(), factory_matrix().end())},
        {{0x07, 0x85, 0x01, 0x10}, 38, Bytes(recorded.begin(), recorded.end())},
        {{0x07, 0x85, 0x02, 0x03}, 38, Bytes(242, 0)},
    };
    for (const Case& c : cases) {
        sent_.clear();
        command(c.command);
        ASSERT_EQ(sent_.size(), c.reports + 1);
        // Whatever is read back, the eleventh report sent is the same fixed report.
        EXPECT_EQ(sent_[10], input({0x07, 0x6F, 0x00, 0xB3}));
        Bytes collected; // what a host gets that skips the interleaved report
        for (const Bytes& report : sent_) {
            ASSERT_EQ(report.size(), 9u);
            EXPECT_EQ(report[0], 0x08);
            if (report != input({0x07, 0x6F, 0x00, 0xB3})) {
                collected.insert(collected.end(), report.begin() + 1, report.end());
            }
        }
        ASSERT_EQ(collected.size(), 8 * c.reports);
        EXPECT_EQ(Bytes(collected.begin(), collected.begin() + c.expected.size()), c.expected);
        EXPECT_TRUE(std::all_of(collected.begin() + c.expected.size(), collected.end(),
                                [](uint8_t b) { return b == 0; }));
    }
}

// Position 20 becomes a mode key. The pressed positions cover a device code, a plain key, an empty
// position and a position out of range.
TEST_F(VirtualKeyboardTest, KeysWithDeviceCodesReportTheirCode) {
    Matrix matrix = factory_matrix();
    matrix[20] = 0xAE; // a mode key for the second mode
    command({0x07, 0x04, 0x01, 0x88});
    data(Bytes(matrix.begin(), matrix.end()), 23);

    EXPECT_TRUE(keyboard_.press(13)); // 0xAC
    EXPECT_TRUE(keyboard_.release(13));
    EXPECT_TRUE(keyboard_.press(11)); // plain A: standard keyboard interface only
    EXPECT_TRUE(keyboard_.press(6));  // nothing there
    EXPECT_FALSE(keyboard_.press(160));
    EXPECT_TRUE(keyboard_.press(20));
    // Only keys whose matrix code is a device code send a report here: the position, 1 or 0 for
    // press or release, and the code. Position 160 is refused, and the plain and empty keys send
    // nothing.
    EXPECT_EQ(sent_, (std::vector<Bytes>{input({0x0D, 0x01, 0xAC}), input({0x0D, 0x00, 0xAC}),
                                         input({0x14, 0x01, 0xAE})}));
    EXPECT_EQ(keyboard_.state().mode, 1) << "a mode key switches the keyboard";
}

// Each case puts the mode-key code at position 20 of the starting mode's matrix, selects that
// mode, then presses and releases the key.
TEST_F(VirtualKeyboardTest, ModeKeysSelectStepAndCycleTheMode) {
    struct Case {
        uint8_t code;
        uint8_t from;
        uint8_t to;
    } cases[] = {
        {0xAD, 2, 0}, {0xAF, 0, 2}, // select a mode
        {0xCB, 0, 1}, {0xCB, 2, 2}, // up, stopping at the last mode
        {0xCC, 1, 0}, {0xCC, 0, 0}, // down, stopping at the first mode
        {0xCD, 1, 2}, {0xCD, 2, 0}, // round
    };
    for (const Case& c : cases) {
        keyboard_.reset();
        Matrix matrix = factory_matrix();
        matrix[20] = c.code;
        // The upload and select commands name the mode as index plus one.
        command({0x07, 0x04, static_cast<uint8_t>(c.from + 1), 0x88});
        data(Bytes(matrix.begin(), matrix.end()), 23);
        command({0x07, 0x03, static_cast<uint8_t>(c.from + 1)});
        keyboard_.press(20);
        EXPECT_EQ(keyboard_.state().mode, c.to) << int(c.code) << " from " << int(c.from);
        keyboard_.release(20);
        EXPECT_EQ(keyboard_.state().mode, c.to) << "a release switches nothing";
    }
}

// Each keyboard-side action sends exactly one input report when it is accepted and none when it is
// refused. The final state shows that the brightness landed in the mode selected first, index 1,
// and that the mode key then moved the keyboard to index 2.
TEST_F(VirtualKeyboardTest, OwnKeysAndEventsSendTheirReports) {
    command({0x07, 0x03, 0x02});
    struct Case {
        const char* what;
        std::function<bool()> act;
        Bytes report; // empty: refused, nothing sent
    };
    // Actions that return nothing are wrapped with the comma operator so that their lambdas yield
    // true.
    const std::vector<Case> cases = {
        {"brightness", [&] { return keyboard_.set_brightness(2); }, input({0xFE, 0x01, 0x03})},
        {"brightness in mode", [&] { return keyboard_.brightness_changed_in_mode(), true; },
         input({0x07, 0x03, 0x02, 0xFF})},
        {"polling", [&] { return keyboard_.set_polling(4); }, input({0xFF, 0x04, 0x00})},
        {"n-key", [&] { return keyboard_.set_rollover(true), true; }, input({0xFE, 0x06})},
        {"6-key", [&] { return keyboard_.set_rollover(false), true; }, input({0xFE, 0x05})},
        {"event F0", [&] { return keyboard_.keyboard_event(0xF0), true; }, input({0xFF, 0xF0})},
        {"status", [&] { return keyboard_.status(1); },
         input({0x00, 0x07, 0x00, 0x03, 0xD6, 0x01})},
        {"mode key", [&] { return keyboard_.mode_key(2); }, input({0xFE, 0x04, 0x03})},
        {"brightness 5", [&] { return keyboard_.set_brightness(5); }, {}},
        {"polling 3", [&] { return keyboard_.set_polling(3); }, {}},
        {"mode key 3", [&] { return keyboard_.mode_key(3); }, {}},
        {"status 2", [&] { return keyboard_.status(2); }, {}},
    };
    for (const Case& c : cases) {
        sent_.clear();
        EXPECT_EQ(c.act(), !c.report.empty()) << c.what;
        EXPECT_EQ(sent_, c.report.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.report})
            << c.what;
    }
    const KeyboardState state = keyboard_.state();
    EXPECT_EQ(state.modes[1].brightness, 2);
    EXPECT_EQ(state.polling, 4);
    EXPECT_EQ(state.key_mode, 0);
    EXPECT_EQ(state.mode, 2);
}

// Recording runs on the manual clock, so the 400 ms hold between press and release is exact. Each
// case sets the code at the recorded position and codes at other positions, then names the macros
// index the recording must fill, or none.
TEST_F(VirtualKeyboardTest, RecordingEndsInTheSlotTheHostReads) {
    platform::ManualClock clock;
    ScopedClock clock_guard(clock);
    struct Case {
        const char* what;
        uint8_t position;
        std::vector<uint8_t> slot_codes_elsewhere; // placed at positions 40, 41, ...
        uint8_t code_at_position;
        std::optional<size_t> index; // into ModeState::macros
    };
    const std::vector<Case> cases = {
        {"key position 7", 7, {}, 0x00, 10},
        {"key already playing slot 2", 9, {0xB4}, 0xB6, 2},
        {"plain key", 9, {0xB4, 0xE8}, 0x1E, 8},
        {"no slot left", 9, {0xB4, 0xB5, 0xE8, 0xE9}, 0x1E, std::nullopt},
    };
    for (const Case& c : cases) {
        keyboard_.reset();
        Matrix matrix = factory_matrix();
        matrix[c.position] = c.code_at_position;
        for (size_t i = 0; i < c.slot_codes_elsewhere.size(); ++i) {
            matrix[40 + i] = c.slot_codes_elsewhere[i];
        }
        command({0x07, 0x04, 0x01, 0x88});
        data(Bytes(matrix.begin(), matrix.end()), 23);
        sent_.clear();

        ASSERT_TRUE(keyboard_.record_start(c.position));
        keyboard_.press(11); // A
        clock.advance(400);
        keyboard_.release(11);
        keyboard_.record_end();
        // Starting and ending a recording each send one event report, and the start report carries
        // the position.
        EXPECT_EQ(sent_, (std::vector<Bytes>{input({0xFF, 0xF1, c.position}), input({0xFF, 0xF2})}))
            << c.what;
        const ModeState mode = keyboard_.state().modes[0];
        const MacroBlock expected{0x00, 0x01, 0x80, 0x00, 0x04, 0x00, 0x14, 0x04};
        for (size_t i = 0; i < kStoredMacros; ++i) {
            EXPECT_EQ(mode.macros[i], c.index == i ? expected : MacroBlock{}) << c.what << i;
        }
        // When the stored index is below suite::kMacroSlots, the position's code becomes 0xB4 plus
        // that index, for example 0xB6 for index 2. Otherwise the position keeps its code.
        const bool takes_slot_code = c.index && *c.index < suite::kMacroSlots;
        EXPECT_EQ(mode.matrix[c.position], takes_slot_code ? 0xB4 + *c.index : c.code_at_position)
            << c.what;
        EXPECT_FALSE(keyboard_.recording());
    }
}

// Of the two abandon codes tried, only 0xF4 is accepted and reported. After it, record_end stores
// nothing and macros[6] stays empty.
TEST_F(VirtualKeyboardTest, AbandonedRecordingStoresNothing) {
    ASSERT_TRUE(keyboard_.record_start(9));
    keyboard_.press(11);
    EXPECT_FALSE(keyboard_.record_abandon(0xF5));
    EXPECT_TRUE(keyboard_.record_abandon(0xF4));
    EXPECT_EQ(sent_.back(), input({0xFF, 0xF4}));
    keyboard_.record_end();
    EXPECT_EQ(keyboard_.state().modes[0].macros[6], MacroBlock{});
}
