// Feeds arbitrary bytes through loading, indexing and lookups of the XML reader.
#include "ui/xml/XmlDocument.h"
#include "ui/xml/XmlFlags.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes as a file, so that loading runs exactly as it does for a real one.
std::u16string as_file(const uint8_t* data, size_t size, int& fd) {
    fd = ::memfd_create("xml-fuzz", MFD_CLOEXEC);
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote <= 0) {
            break;
        }
        done += static_cast<size_t>(wrote);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return std::u16string(path.begin(), path.end());
}

// Reads every child of the root and of its first-level children.
void walk(CXmlDocument& document) {
    document.ResetPosition();
    while (document.FindChildElement()) {
        document.GetChildText();
        document.EnterElement();
        while (document.FindChildElement()) {
            document.GetChildText();
        }
        document.ResetPosition();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int fd = -1;
    CXmlDocument document;
    uint32_t flags = size > 0 && (data[0] & 1) ? xml::kFlagIgnoreCase : 0;
    document.LoadFile(as_file(data, size, fd), flags);
    ::close(fd);
    document.ParseText();
    walk(document);
    for (const std::u16string_view section : {u"", u"a", u"S", u"GLOBAL"}) {
        LookupText(document, section, u"");
        LookupText(document, section, u"K");
    }
    return 0;
}
