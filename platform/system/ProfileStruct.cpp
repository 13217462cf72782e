// The structure form of a value: two upper-case hexadecimal digits per byte, then two digits of
// the byte sum modulo 256.
#include "platform/system/PrivateProfile.h"

#include <array>

namespace platform::profile {
namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

// The value of each hexadecimal digit, -1 for any other character; a table because profiles
// hold some 300,000 digits.
constexpr std::array<int8_t, 128> kDigitValues = [] {
    std::array<int8_t, 128> values{};
    values.fill(-1);
    for (int i = 0; i < 10; ++i) {
        values['0' + i] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        values['A' + i] = values['a' + i] = static_cast<int8_t>(10 + i);
    }
    return values;
}();

int digit_value(char16_t c) {
    return c < kDigitValues.size() ? kDigitValues[c] : -1;
}

void put_byte(char16_t* digits, uint8_t byte) {
    digits[0] = kDigits[byte >> 4];
    digits[1] = kDigits[byte & 0x0F];
}

} // namespace

std::u16string encode_struct(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    std::u16string text(2 * size + 2, u'0');
    uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        put_byte(&text[2 * i], bytes[i]);
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    put_byte(&text[2 * size], sum);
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
