#include "ui/xml/XmlDocument.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "ui/xml/ElementText.h"
#include "ui/xml/IndexBuilder.h"
#include "ui/xml/NodeScanner.h"
#include "ui/xml/TextDecoding.h"
#include "ui/xml/XmlFlags.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Description files are small; a file beyond this is refused rather than exhausting memory
// (element offsets are also 32-bit).
constexpr size_t kMaxFileSize = size_t{1} << 30;

// The system's text for an error number, cut at the first line break.
std::u16string system_error_text(int error) {
    std::string text = std::strerror(error);
    text = text.substr(0, text.find_first_of("\r\n"));
    return platform::utf8_to_utf16(text);
}

// Reads the whole file; 0 on success, else the error number.
int read_whole_file(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    bytes.clear();
    bytes.reserve(static_cast<size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    char buffer[65536];
    while (error == 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            error = got < 0 && errno != EINTR ? errno : 0;
            if (got == 0 || error != 0) {
                break;
            }
            continue;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        error = bytes.size() > kMaxFileSize ? EFBIG : 0;
    }
    ::close(fd);
    return error;
}

} // namespace

bool CXmlDocument::LoadFile(std::u16string_view path, uint32_t& flags) {
    flags_ = flags | xml::kFlagReadingFile;
    text_.clear();
    index_.Reset(0);
    ResetPosition();
    std::string bytes;
    const int error = read_whole_file(platform::path::native(path), bytes);
    if (error == 0) {
        xml::DecodedText decoded = xml::decode_document_bytes(bytes, flags_);
        text_ = std::move(decoded.text);
        load_report_ = std::move(decoded.report);
    } else {
        load_report_ = system_error_text(error);
    }
    flags_ &= ~xml::kFlagReadingFile;
    flags = flags_;
    report_ = load_report_;
    return error == 0;
}

void CXmlDocument::SetText(std::u16string text) {
    text_ = std::move(text);
    load_report_.clear();
    report_.clear();
    index_.Reset(0);
    ResetPosition();
}

bool CXmlDocument::ParseText() {
    CIndexBuilder builder(text_, index_, (flags_ & xml::kFlagIgnoreCase) != 0);
    const bool well_formed = builder.Build();
    report_ = load_report_;
    if (!report_.empty() && !builder.Problem().empty() && !report_.ends_with(u' ')) {
        report_ += u' ';
    }
    report_ += builder.Problem();
    ResetPosition();
    return well_formed;
}

void CXmlDocument::ResetPosition() {
    parent_ = current_ = child_ = 0;
}

bool CXmlDocument::FindElement(std::u16string_view name) {
    const uint32_t found = FindAmong(parent_, current_, name);
    if (found == 0) {
        return false;
    }
    current_ = found;
    child_ = 0;
    return true;
}

bool CXmlDocument::FindChildElement(std::u16string_view name) {
    if (current_ == 0 && !FindElement()) {
        return false;
    }
    const uint32_t found = FindAmong(current_, child_, name);
    if (found == 0) {
        return false;
    }
    child_ = found;
    current_ = index_[found].parent;
    parent_ = index_[current_].parent;
    return true;
}

void CXmlDocument::EnterElement() {
    if (current_ != 0) {
        parent_ = current_;
        current_ = child_;
        child_ = 0;
    }
}

std::u16string CXmlDocument::GetChildText() const {
    return child_ == 0 ? std::u16string() : ElementText(child_);
}

uint32_t CXmlDocument::FindAmong(uint32_t parent, uint32_t after, std::u16string_view name) const {
    if (index_.Count() == 0) {
        return 0;
    }
    const bool ignore_case = (flags_ & xml::kFlagIgnoreCase) != 0;
    uint32_t element = after != 0 ? index_[after].next : index_[parent].first_child;
    for (; element != 0; element = index_[element].next) {
        if (name.empty() || xml::names_equal(ElementName(element), name, ignore_case)) {
            return element;
        }
    }
    return 0;
}

std::u16string_view CXmlDocument::ElementName(uint32_t element) const {
    return xml::name_token(text_, index_[element].start + 1);
}

size_t CXmlDocument::StartTagLength(const ElementEntry& entry) const {
    const size_t field = entry.start_tag_field();
    return field < ElementEntry::kMaxStartTag ? field : xml::scan_node(text_, entry.start).length;
}

// An end tag holds no '<' after its first character, so a long one is found from the end.
size_t CXmlDocument::EndTagLength(const ElementEntry& entry) const {
    const size_t field = entry.end_tag_field();
    if (field < ElementEntry::kMaxEndTag) {
        return field;
    }
    const size_t end = entry.start + entry.length;
    return end - std::u16string_view(text_).substr(0, end).rfind(u'<');
}

std::u16string CXmlDocument::ElementText(uint32_t element) const {
    const ElementEntry& entry = index_[element];
    if (entry.first_child != 0) {
        return {};
    }
    const size_t start_tag = StartTagLength(entry);
    if (entry.not_ended() && entry.length <= start_tag) {
        return xml::following_text(text_, entry.start + start_tag);
    }
    const size_t end_tag = EndTagLength(entry);
    const size_t begin = entry.start + start_tag;
    const size_t end = entry.start + entry.length - end_tag;
    if ((end_tag == 0 && !entry.not_ended()) || end <= begin) {
        return {}; // an empty-element tag or no content
    }
    return xml::content_text(text_, begin, end);
}

std::u16string LookupText(CXmlDocument& document, std::u16string_view section,
                          std::u16string_view key) {
    document.ResetPosition();
    while (document.FindChildElement(section)) {
        document.EnterElement();
        if (document.FindChildElement(key)) {
            return document.GetChildText();
        }
    }
    return {};
}
