/*
 * Shows a key name caption with each doubled ampersand made single, keeping the stored caption
 * unchanged.
 */
#include "plugin/keys/KeyTextBtn.h"

CaptionStyle CKeyTextBtn::ShownCaption() const {
    CaptionStyle shown = Caption();
    std::u16string& text = shown.text;
    for (size_t at = text.find(u"&&"); at != std::u16string::npos; at = text.find(u"&&", at + 1)) {
        text.erase(at, 1);
    }
    return shown;
}
