#pragma once

#include "ui/xml/XmlDocument.h"

#include <string_view>

// Loads the description file `name` that lies in `folder` into the document, the name found
// without regard to ASCII case. The text is indexed only when the file was read; a missing or
// unreadable file leaves the document empty. True when the file was read.
bool LoadDescriptionFile(CXmlDocument& document, std::u16string_view folder,
                         std::u16string_view name);
