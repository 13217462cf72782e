#include "settings/NameCheck.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Records.h"

namespace settings {

bool IsUsableName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    return name.find_first_of(std::u16string_view(u"/\\\0", 3)) == std::u16string_view::npos;
}

bool IsStorableProfileName(std::u16string_view name) {
    constexpr size_t kMaxFileNameBytes = 255;
    return IsUsableName(name) && name.size() < kTextUnits && platform::profile::can_hold(name) &&
           platform::trim_blanks(name) == name &&
           platform::path::native(std::u16string(name) + u".ini").size() <= kMaxFileNameBytes;
}

} // namespace settings
