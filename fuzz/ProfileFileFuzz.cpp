// Any bytes as a profile file: reading never fails, and an entry written reads back as written
// from the rewritten bytes.
#include "platform/system/PrivateProfile.h"
#include "platform/system/ProfileDocument.h"

#include <cstdint>
#include <cstdlib>

using platform::profile::ProfileDocument;

// Aborts rather than returning, so any failed condition ends the run as a crash that the fuzzer
// reports.
static void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileDocument document = ProfileDocument::parse(bytes);
    // Parsing the bytes that a parse produced must give those same bytes again, so one rewrite
    // already reaches a stable form.
    check(document.bytes() == ProfileDocument::parse(document.bytes()).bytes());
    for (const std::u16string& section : document.section_names()) {
        for (const std::u16string& key : document.key_names(section)) {
            const auto value = document.find(section, key);
            check(value.has_value());
            uint8_t record[5];
            // Every stored value, whatever its length, is decoded into a five-byte buffer.
            platform::profile::decode_struct(*value, record, sizeof record);
        }
    }
    const auto sections = document.section_names();
    if (!sections.empty()) {
        // Removing a section first means the write below runs on a document that was just edited.
        document.delete_section(sections.front());
    }
    check(document.write(u"GROUP", u"PERFORMANCE_INFO", u"030000010004"));
    const ProfileDocument reread = ProfileDocument::parse(document.bytes());
    // The entry was written in upper case and is looked up in lower case, so the check holds only
    // if section and key matching ignore case.
    check(reread.find(u"group", u"performance_info") == std::u16string_view(u"030000010004"));
    return 0;
}
