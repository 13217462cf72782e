/*
 * Maps a two-letter language code to a keyboard layout; UK, SP and GE share the uk layout, and any
 * unlisted code gets us.
 */
#include "ui/strings/KeyLayout.h"

KeyLayout LayoutForLanguage(std::u16string_view code) {
    if (code == u"UK" || code == u"SP" || code == u"GE") {
        return KeyLayout::uk;
    }
    if (code == u"KR") {
        return KeyLayout::kr;
    }
    if (code == u"JP") {
        return KeyLayout::jp;
    }
    if (code == u"PR") {
        return KeyLayout::pr;
    }
    return KeyLayout::us;
}
