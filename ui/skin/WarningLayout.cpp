/*
 * Maps a warning type to its button items and its picture section: type 5 gets the "_2" buttons,
 * type 7 a single BUTTON_OK_3, and WarningSection(7) gives "WARN_7".
 */
#include "ui/skin/WarningLayout.h"

#include "platform/base/Format.h"

WarningButtonItems WarningButtonsFor(int32_t type) {
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
        return {u"BUTTON_OK", u"BUTTON_CANCEL"};
    case 5:
        return {u"BUTTON_OK_2", u"BUTTON_CANCEL_2"};
    default:
        return {u"BUTTON_OK_3", u""};
    }
}

std::u16string WarningSection(int32_t type) {
    return platform::format(u"WARN_%d", type);
}
