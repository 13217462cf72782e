#include "settings/NameCheck.h"

#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Records.h"

namespace settings {
namespace {

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Control characters (C0 and DEL) cannot stand in a settings file's line, and an unpaired
// surrogate has no file name of its own: converted, two different names would meet in one file.
bool HasUnusableUnit(std::u16string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit < 0x20 || unit == 0x7F || IsLowSurrogate(unit)) {
            return true;
        }
        if (IsHighSurrogate(unit)) {
            if (i + 1 == name.size() || !IsLowSurrogate(name[i + 1])) {
                return true;
            }
            ++i;
        }
    }
    return false;
}

} // namespace

bool IsUsableName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u".." || HasUnusableUnit(name)) {
        return false;
    }
    if (name.find_first_of(u"/\\") != std::u16string_view::npos) {
        return false;
    }
    return platform::utf16_to_utf8(name).size() <= kMaxNameBytes;
}

bool IsStorableProfileName(std::u16string_view name) {
    // IsUsableName keeps the name short enough for "<name>.ini" already.
    return IsUsableName(name) && name.size() < kTextUnits && platform::profile::can_hold(name) &&
           platform::trim_blanks(name) == name;
}

} // namespace settings
