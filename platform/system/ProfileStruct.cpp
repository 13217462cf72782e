// The structure form of a value: two upper-case hexadecimal digits per byte, then two digits of
// the byte sum modulo 256.
#include "platform/system/PrivateProfile.h"

namespace platform::profile {
namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

int digit_value(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

void append_byte(std::u16string& text, uint8_t byte) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
}

} // namespace

std::u16string encode_struct(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::u16string text;
    text.reserve(2 * size + 2);
    uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        append_byte(text, bytes[i]);
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    append_byte(text, sum);
    return text;
}

bool decode_struct(std::u16string_view value, void* destination, size_t size) {
    if (value.size() != 2 * size + 2) {
        return false;
    }
    std::vector<uint8_t> bytes(size + 1);
    for (size_t i = 0; i <= size; ++i) {
        const int high = digit_value(value[2 * i]);
        const int low = digit_value(value[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    if (sum != bytes[size]) {
        return false;
    }
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size),
              static_cast<uint8_t*>(destination));
    return true;
}

} // namespace platform::profile
