/*
 * Loads a description file, matching its name without regard to case or else using the name as
 * given, with the document's own flags, and indexes the text only after a successful read.
 */
#include "ui/xml/DescriptionFile.h"

#include "platform/base/Path.h"

bool LoadDescriptionFile(CXmlDocument& document, std::u16string_view folder,
                         std::u16string_view name) {
    const auto found = platform::path::find_no_case(folder, name);
    uint32_t flags = document.GetFlags();
    if (!document.LoadFile(found ? *found : platform::path::join(folder, name), flags)) {
        return false;
    }
    document.ParseText();
    return true;
}
