// Feeds arbitrary UTF-16 text to the button layout parser, as description files hand it over.
#include "ui/skin/ButtonLayout.h"
#include "ui/skin/RangeDropTarget.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    std::memcpy(text.data(), data, text.size() * 2);
    const ButtonLayout layout = ParseButtonLayout(text);
    // Any rectangle must be computable without overflow traps and the tip must come from the text.
    if (layout.tip.size() > text.size()) {
        __builtin_trap();
    }
    RangeDropTarget::DraggedIdentifier(text);
    return 0;
}
