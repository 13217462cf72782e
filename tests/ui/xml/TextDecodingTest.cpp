/*
 * Writes the same XML in many byte encodings, loads each file with CXmlDocument::LoadFile, and
 * checks the decoded text, the load report and the flags LoadFile writes back. encode turns a
 * UTF-8 string into another charset with iconv, and load bundles the two looked-up texts with the
 * report and flags. Cases cover byte order marks, unmarked wide encodings, declared and HTML meta
 * charsets, unknown charset names and unreadable files.
 */
#include "tests/ui/xml/XmlTestFiles.h"
#include "ui/xml/XmlDocument.h"
#include "ui/xml/XmlFlags.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

using namespace std::string_literals;

// Characters that windows-1252 and shift_jis both have, beside ASCII.
const std::string kSample = "\xC2\xB0\xC2\xB1\xC3\x97\xC3\xB7\xC2\xA7 Key & <ok>";
// What both the T and U texts must decode to, whatever the file's encoding.
const std::u16string kExpected = u"\u00B0\u00B1\u00D7\u00F7\u00A7 Key & <ok>";

// Converts with iconv into a buffer of four bytes per input byte plus 8, enough for UTF-32 output,
// then trims the buffer to what was written.
std::string encode(const std::string& utf8, const char* charset) {
    const iconv_t cd = ::iconv_open(charset, "UTF-8");
    std::string out(utf8.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t in_left = utf8.size();
    char* to = out.data();
    size_t to_left = out.size();
    ::iconv(cd, &in, &in_left, &to, &to_left);
    ::iconv_close(cd);
    out.resize(out.size() - to_left);
    return out;
}

// T spells the sample with decimal, hex and named references and a CDATA section, so it tests
// reference decoding. U holds the first ten bytes of kSample raw (its five two-byte characters),
// so it tests charset decoding.
std::string sections() {
    return "<MAIN><T>&#176;&#xB1;&times;&divide;&sect; Key &amp; <![CDATA[<ok>]]></T><U>" +
           kSample.substr(0, 10) + " Key &amp; &lt;ok&gt;</U></MAIN>";
}

std::string document_with(const std::string& prolog) {
    return prolog + "<Strings>" + sections() + "</Strings>";
}

struct Loaded {
    bool ok;
    std::u16string t;
    std::u16string u;
    std::u16string report;
    uint32_t flags;
};

Loaded load(const std::string& bytes) {
    TempFolder folder;
    CXmlDocument document;
    // flags goes in as kFlagReadingFile and comes back holding only the encoding bits LoadFile
    // found, as the flags test checks.
    uint32_t flags = xml::kFlagReadingFile;
    const bool ok = document.LoadFile(folder.Write("doc.xml", bytes), flags);
    // Parsing runs even when loading failed, so the lookups then see an empty document.
    document.ParseText();
    return {ok, LookupText(document, u"MAIN", u"T"), LookupText(document, u"MAIN", u"U"),
            document.GetReport(), flags};
}

TEST(TextDecoding, EveryEncodingGivesTheSameText) {
    const std::string plain = document_with("");
    // '%' is replaced by each charset name before the whole document is encoded in that charset.
    const std::string declared = "<?xml version=\"1.0\" encoding=\"%\"?>";
    auto declaring = [&](const char* name) {
        std::string prolog = declared;
        prolog.replace(prolog.find('%'), 1, name);
        return encode(document_with(prolog), name);
    };
    // UTF-16LE and UTF-32BE without a mark must be recognised from the content alone; the HTML
    // case takes its charset from the meta tag's content attribute.
    const std::pair<const char*, std::string> cases[] = {
        {"UTF-8 without mark or declaration", plain},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + plain},
        {"UTF-8 detected after leading blanks", "\n " + plain},
        {"UTF-16LE with mark", "\xFF\xFE" + encode(plain, "UTF-16LE")},
        {"UTF-16BE with mark", "\xFE\xFF" + encode(plain, "UTF-16BE")},
        {"UTF-16LE without mark", encode(plain, "UTF-16LE")},
        {"UTF-32LE with mark", "\xFF\xFE\0\0"s + encode(plain, "UTF-32LE")},
        {"UTF-32BE without mark", encode(plain, "UTF-32BE")},
        {"windows-1252 declared", declaring("windows-1252")},
        {"shift_jis declared", declaring("shift_jis")},
        {"ISO-8859-1 declared in upper case", declaring("ISO-8859-1")},
        {"HTML meta charset",
         encode("<html><head><meta http-equiv=\"content-type\" content=\"text/html; "
                "charset=windows-1252\"></head>" +
                    sections() + "</html>",
                "WINDOWS-1252")},
    };
    for (const auto& [what, bytes] : cases) {
        const Loaded loaded = load(bytes);
        EXPECT_TRUE(loaded.ok) << what;
        EXPECT_EQ(loaded.t, kExpected) << what;
        EXPECT_EQ(loaded.u, kExpected) << what;
    }
}

// A character beyond U+FFFF must come out as the same surrogate pair from UTF-8, UTF-32 and UTF-16
// input alike.
TEST(TextDecoding, CharactersAboveTheBasicPlaneSurviveWideEncodings) {
    const std::string plain = "<r><S><K>\xF0\x9F\x98\x80</K></S></r>";
    for (const std::string& bytes : {plain, "\xFF\xFE\0\0"s + encode(plain, "UTF-32LE"),
                                     "\xFE\xFF" + encode(plain, "UTF-16BE")}) {
        TempFolder folder;
        CXmlDocument document;
        uint32_t flags = 0;
        document.LoadFile(folder.Write("doc.xml", bytes), flags);
        document.ParseText();
        EXPECT_EQ(LookupText(document, u"S", u"K"), u"\U0001F600");
    }
}

// The report names the encoding, any mark, the length, nulls removed, detection or endian swap,
// and the wide char count, then any parse problem. "<a>\0</a>" is 8 bytes and loses its null,
// giving 7 chars. A leading blank brings in UTF-8 detection, which reports ANSI when the bytes are
// not valid UTF-8.
TEST(TextDecoding, LoadReportTellsWhatWasFound) {
    const std::pair<std::string, std::u16string_view> cases[] = {
        {"<a/>", u"UTF-8 length 4 to 4 wide chars "},
        {"\xEF\xBB\xBF<a/>", u"UTF-8 BOM + length 4 to 4 wide chars "},
        {"\xFF\xFE<\0a\0\0\0/\0>\0"s, u"UTF-16LE BOM + length 5 (1 nulls removed) "},
        {"\xFE\xFF\0<\0a\0/\0>"s, u"UTF-16BE BOM + length 4 endian swap "},
        {"<a>\0</a>"s, u"UTF-8 length 8 (1 nulls removed) to 7 wide chars "},
        {" <a>\xC3\xA9</a>", u"UTF-8 length 10 (used UTF-8 detection) to 9 wide chars "},
        {" <a>\xE9</a>", u"ANSI length 9 (used UTF-8 detection) to 9 wide chars "},
        {"<?xml encoding='latin1'?><a/>", u"latin1 length 29 to 29 wide chars "},
        {"", u"0 length Empty document"},
        {"<a><b></a>", u"UTF-8 length 10 to 10 wide chars End tag 'a' at offset 6 does not "
                       u"match start tag 'b' at offset 3"},
    };
    for (const auto& [bytes, report] : cases) {
        EXPECT_EQ(load(bytes).report, report);
    }
}

// Only encoding bits come back: the caller's kFlagUtf16 is cleared for a UTF-8 file, while
// kFlagIgnoreCase survives.
TEST(TextDecoding, FlagsTellTheEncodingAndKeepTheCallersBits) {
    EXPECT_EQ(load("\xFE\xFF\0<\0a\0/\0>"s).flags, xml::kFlagUtf16 | xml::kFlagBigEndian);
    EXPECT_EQ(load("\xFF\xFE<\0a\0/\0>\0"s).flags, xml::kFlagUtf16);
    EXPECT_EQ(load("\xEF\xBB\xBF<a/>").flags, xml::kFlagUtf8Mark);
    TempFolder folder;
    CXmlDocument document;
    uint32_t flags = xml::kFlagIgnoreCase | xml::kFlagUtf16;
    document.LoadFile(folder.Write("doc.xml", "<a/>"), flags);
    EXPECT_EQ(flags, xml::kFlagIgnoreCase);
}

// An unknown name, a 100-character name and a name with an iconv suffix all fall back to
// windows-1252 for the two high bytes.
TEST(TextDecoding, UnknownOrOverlongNamesMeanWindows1252) {
    for (const std::string& name : {"no-such-set"s, std::string(100, 'x'), "utf-8//IGNORE"s}) {
        const std::string bytes = "<?xml encoding='" + name + "'?><r><S><K>\x80\xE9</K></S></r>";
        TempFolder folder;
        CXmlDocument document;
        uint32_t flags = 0;
        document.LoadFile(folder.Write("doc.xml", bytes), flags);
        document.ParseText();
        EXPECT_EQ(LookupText(document, u"S", u"K"), u"\u20AC\u00E9") << name;
    }
}

// A failed LoadFile drops the earlier content and puts the system's error text in the report.
// Loading a directory fails the same way.
TEST(TextDecoding, UnreadableFileLeavesAnEmptyDocument) {
    TempFolder folder;
    CXmlDocument document;
    document.SetText(u"<r><S><K>old</K></S></r>");
    document.ParseText();
    uint32_t flags = 0;
    EXPECT_FALSE(document.LoadFile(folder.Folder() + u"missing.xml", flags));
    EXPECT_EQ(document.GetReport(), u"No such file or directory");
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_EQ(LookupText(document, u"S", u"K"), u"");
    EXPECT_FALSE(document.LoadFile(folder.Folder(), flags));
    EXPECT_EQ(document.GetReport(), u"Is a directory");
    document.ParseText();
    EXPECT_EQ(LookupText(document, u"S", u"K"), u"");
}

} // namespace
