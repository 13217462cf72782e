// A host's byte stream to the virtual keyboard: frames cut and decoded, reports handed to the
// keyboard. Garbage must be ignored and the keyboard's state must stay within its ranges.

#include "platform/devchannel/VirtualProtocol.h"
#include "suite/Limits.h"
#include "tools/virtualboard/VirtualKeyboard.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::devchannel::virtual_hid;
    virtualboard::VirtualKeyboard keyboard;
    size_t sent = 0;
    keyboard.set_input_sink([&](uint8_t, std::span<const uint8_t> report) {
        if (report.size() != 9) {
            __builtin_trap();
        }
        ++sent;
    });
    FrameReader reader;
    reader.feed({data, size});
    while (auto frame = reader.next()) {
        decode_hello(frame->body);
        const bool is_output = frame->type == FrameType::output;
        if (const auto body = decode_report(frame->body, is_output)) {
            if (is_output) {
                keyboard.receive_output(body->collection, body->report);
            } else if (keyboard.answer(body->collection).size() != 8) {
                __builtin_trap();
            }
        }
    }
    const auto state = keyboard.state();
    const bool polling_ok =
        state.polling == 1 || state.polling == 2 || state.polling == 4 || state.polling == 8;
    if (!suite::IsValidMode(state.mode) || !polling_ok || state.key_mode > 1) {
        __builtin_trap();
    }
    return 0;
}
