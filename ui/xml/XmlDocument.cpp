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
#include <memory>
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

// The bytes of a file: read straight into a buffer of the size the file had when opened, or,
// when it turned out longer than that, gathered in a string.
struct FileBytes {
    std::unique_ptr<char[]> buffer;
    size_t size = 0;
    std::string grown;
    bool has_grown = false;

    std::string_view view() const {
        return has_grown ? std::string_view(grown) : std::string_view(buffer.get(), size);
    }
};

// Reads into `into` until the end of the file or until it is full; 0 or the error number.
int read_into(int fd, char* into, size_t capacity, size_t& done) {
    while (done < capacity) {
        const ssize_t got = ::read(fd, into + done, capacity - done);
        if (got == 0) {
            return 0;
        }
        if (got < 0 && errno != EINTR) {
            return errno;
        }
        done += static_cast<size_t>(std::max<ssize_t>(got, 0));
    }
    return 0;
}

// Gathers the rest of a file that is longer than it said.
int read_rest(int fd, FileBytes& file) {
    file.grown.assign(file.buffer.get(), file.size);
    file.has_grown = true;
    char block[65536];
    for (;;) {
        size_t got = 0;
        const int error = read_into(fd, block, sizeof block, got);
        file.grown.append(block, got);
        if (error != 0 || got == 0) {
            return error;
        }
        if (file.grown.size() > kMaxFileSize) {
            return EFBIG;
        }
    }
}

// Reads the whole file; 0 on success, else the error number.
int read_whole_file(const std::string& path, FileBytes& file) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    const auto expected = static_cast<size_t>(std::max<off_t>(info.st_size, 0));
    if (error == 0 && expected > kMaxFileSize) {
        error = EFBIG;
    }
    if (error == 0) {
        // One byte more than expected tells whether the file has grown since.
        file.buffer = std::make_unique_for_overwrite<char[]>(expected + 1);
        error = read_into(fd, file.buffer.get(), expected + 1, file.size);
    }
    if (error == 0 && file.size > expected) {
        error = read_rest(fd, file);
    }
    ::close(fd);
    return error;
}

} // namespace

bool CXmlDocument::LoadFile(std::u16string_view path, uint32_t& flags) {
    flags_ = flags | xml::kFlagReadingFile;
    text_.clear();
    index_.Clear();
    ResetPosition();
    FileBytes file;
    const int error = read_whole_file(platform::path::native(path), file);
    if (error == 0) {
        xml::DecodedText decoded = xml::decode_document_bytes(file.view(), flags_);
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
    index_.Clear();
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
