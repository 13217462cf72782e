/*
 * Tests CXmlDocument on UTF-16 text given with SetText. It covers section/key lookup through
 * LookupText, decoding of entity and character references, repair of badly nested input, the
 * first-problem report, very large inputs, and walking with ResetPosition, FindElement,
 * FindChildElement and EnterElement. parsed sets the flags, then the text, then parses. lookup
 * builds a fresh document for each call, so no two cases share state.
 */
#include "ui/xml/XmlDocument.h"

#include "ui/xml/XmlFlags.h"

#include <gtest/gtest.h>

namespace {

CXmlDocument parsed(std::u16string_view text, uint32_t flags = 0) {
    CXmlDocument document;
    document.SetFlags(flags);
    document.SetText(std::u16string(text));
    document.ParseText();
    return document;
}

std::u16string lookup(std::u16string_view text, std::u16string_view section,
                      std::u16string_view key) {
    CXmlDocument document = parsed(text);
    return LookupText(document, section, key);
}

struct LookupCase {
    const char* what;
    std::u16string_view text;
    std::u16string_view section;
    std::u16string_view key;
    std::u16string_view expected;
};

// Takes the array by reference so N is deduced, and labels each failure with the case's what.
template <size_t N>
void expect_lookups(const LookupCase (&cases)[N]) {
    for (const LookupCase& c : cases) {
        EXPECT_EQ(lookup(c.text, c.section, c.key), c.expected) << c.what;
    }
}

TEST(XmlDocument, LookupFindsFirstSectionAndFirstKey) {
    // LookupText searches only the first section of that name, but descends into a nested one of
    // the same name, and takes only the first key. A key with child elements, or an empty-element
    // key, gives empty text. Key text keeps blanks and a stray '<', drops comments and processing
    // instructions, and copies CDATA undecoded.
    const LookupCase cases[] = {
        {"plain", u"<Strings><MAIN><PROFILE>Profile</PROFILE></MAIN></Strings>", u"MAIN",
         u"PROFILE", u"Profile"},
        {"root of any name, prolog before it",
         u"<?xml version=\"1.0\"?><!DOCTYPE x><!-- c --><Any><S><K>v</K></S></Any>", u"S", u"K",
         u"v"},
        {"missing section", u"<r><S><K>v</K></S></r>", u"T", u"K", u""},
        {"missing key", u"<r><S><K>v</K></S></r>", u"S", u"J", u""},
        {"first of two keys", u"<r><S><K>1</K><K>2</K></S></r>", u"S", u"K", u"1"},
        {"second section not searched", u"<r><S><K>1</K></S><S><J>2</J></S></r>", u"S", u"J", u""},
        {"nested section of the same name searched",
         u"<r><S><X/><S><J>deep</J></S></S><S><J>no</J></S></r>", u"S", u"J", u"deep"},
        {"key with child elements", u"<r><S><K>a<b/>c</K></S></r>", u"S", u"K", u""},
        {"empty-element key", u"<r><S><K/></S></r>", u"S", u"K", u""},
        {"names are case-sensitive", u"<r><GLOBAL><LANG>UK</LANG></GLOBAL></r>", u"Global", u"LANG",
         u""},
        {"attributes, '>' quoted", u"<r><S a='x>y' b=\"<\"><K c=1>v</K></S></r>", u"S", u"K", u"v"},
        {"blanks kept", u"<r><S><K>  two words \n</K></S></r>", u"S", u"K", u"  two words \n"},
        {"comments and instructions dropped, CDATA raw",
         u"<r><S><K>a<!--c-->b<![CDATA[<x>&amp;]]>c<?p?>d</K></S></r>", u"S", u"K",
         u"ab<x>&amp;cd"},
        {"stray '<' kept", u"<r><S><K>a < b</K></S></r>", u"S", u"K", u"a < b"},
        {"empty document", u"", u"S", u"K", u""},
        {"no element", u"just text", u"S", u"K", u""},
        {"first root of two", u"<r><S><K>1</K></S></r><r2><S><K>2</K></S></r2>", u"S", u"K", u"1"},
    };
    expect_lookups(cases);
}

// References are decoded in one pass, so &amp;lt; gives &lt;. Unknown, zero, empty, unterminated,
// surrogate and out-of-range references stay as written. A name in another case resolves when no
// exact form exists, as &EACUTE; does to the É of Eacute.
TEST(XmlDocument, ElementTextDecodesReferencesOnce) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"&amp;lt;", u"&lt;"},
        {u"&#65;&#x41;&#X41;", u"AAA"},
        {u"&#x1F600;", u"\U0001F600"},
        {u"&unknown; &#0; &#x; &amp &abcdefghij;", u"&unknown; &#0; &#x; &amp &abcdefghij;"},
        {u"&#xD800; &#1114112;", u"&#xD800; &#1114112;"},
        {u"&eacute;&Eacute;&EACUTE;&AMP;&Apos;", u"\u00E9\u00C9\u00C9&'"},
        {u"&thetasym;&nbsp;&euro;&hArr;&harr;", u"\u03D1\u00A0\u20AC\u21D4\u2194"},
    };
    for (const auto& [raw, expected] : cases) {
        const std::u16string text = u"<r><S><K>" + std::u16string(raw) + u"</K></S></r>";
        EXPECT_EQ(lookup(text, u"S", u"K"), expected);
    }
}

// A mismatched end tag is repaired rather than fatal: it closes the open elements up to its match,
// an end tag with no start tag is dropped, and a cut-off file keeps what was read, so lookups
// still answer.
TEST(XmlDocument, RepairedDocumentsStillAnswerLookups) {
    const LookupCase cases[] = {
        {"key closed by its section's end tag", u"<r><S><K>text</S><T><J>v</J></T></r>", u"S", u"K",
         u"text"},
        {"later sections after a repair", u"<r><S><K>text</S><T><J>v</J></T></r>", u"T", u"J",
         u"v"},
        {"element closed too early loses its children to its parent", u"<r><S><X><K>v</K></S></r>",
         u"S", u"K", u"v"},
        {"end tag without start tag ignored", u"<r><S></X><K>v</K></S></r>", u"S", u"K", u"v"},
        {"file cut inside the text", u"<r><S><K>text", u"S", u"K", u"text"},
        {"root never closed", u"<r><S><K>v</K></S><T><J>w</J></T>", u"T", u"J", u"w"},
    };
    expect_lookups(cases);
}

// Only the first problem is reported, with offsets in UTF-16 units from the start of the text. In
// the last case the stray </c> is reported, not the later sibling <d/>.
TEST(XmlDocument, ParseReportsTheFirstProblem) {
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"<a><b></a>", u"End tag 'a' at offset 6 does not match start tag 'b' at offset 3"},
        {u"<a></b></a>", u"No start tag for end tag 'b' at offset 3"},
        {u"<a><b>", u"Element 'b' at offset 3 not ended"},
        {u"", u"Empty document"},
        {u"text", u"No root element"},
        {u"<a/><b/>", u"Root element has sibling"},
        {u"<a>< b</a>", u"Incorrect tag name character at offset 3"},
        {u"<a><!x></a>", u"Incorrect ! tag at offset 3"},
        {u"<a><!-x></a>", u"Incorrect comment tag at offset 3"},
        {u"<a>x<", u"Incorrect tag at offset 4"},
        {u"<a><!-- x", u"Comment at offset 3 unterminated"},
        {u"<a><![CDATA[x", u"CDATA Section at offset 3 unterminated"},
        {u"<a><?pi", u"Processing instruction at offset 3 unterminated"},
        {u"<a><b c='>", u"Element tag at offset 3 unterminated"},
        {u"<a></a", u"Element end tag at offset 3 unterminated"},
        {u"<!DOCTYPE a [ <!ENTITY x 'y'> ", u"Doctype at offset 0 unterminated"},
        {u"<a><!ELEMENT x", u"tag at offset 3 unterminated"},
        {u"<a><b></c></a><d/>", u"No start tag for end tag 'c' at offset 6"},
    };
    for (const auto& [text, report] : cases) {
        CXmlDocument document;
        document.SetText(std::u16string(text));
        EXPECT_FALSE(document.ParseText());
        EXPECT_EQ(document.GetReport(), report);
    }
    // A prolog, a DOCTYPE with an internal subset, CDATA and trailing blanks parse without a
    // problem and leave the report empty.
    CXmlDocument good;
    good.SetText(u"<?xml version='1.0'?><!DOCTYPE r [<!ELEMENT r ANY>]><r><![CDATA[x]]></r> ");
    EXPECT_TRUE(good.ParseText());
    EXPECT_EQ(good.GetReport(), u"");
}

// Walks the children of the root element by name, as callers do with the position.
std::u16string root_children(CXmlDocument& document) {
    std::u16string names;
    // After ResetPosition, FindChildElement steps through the root's children in document order.
    document.ResetPosition();
    while (document.FindChildElement()) {
        names += document.GetChildText() + u",";
    }
    return names;
}

TEST(XmlDocument, ElementsClosedTooEarlyPassTheirChildrenToTheirParent) {
    // </r> closes r while a and b are open: b's text follows it, a's children follow a.
    CXmlDocument document = parsed(u"<r><a><x>1</x><b>2<y>3</y><z>4</z></r>");
    // Expected: a with empty text, x with 1, b with its own text 2, then y and z, which left b
    // when it was closed early.
    EXPECT_EQ(root_children(document), u",1,2,3,4,");
}

TEST(XmlDocument, ManyElementsSpanSeveralPagesAndKeepTheirOrder) {
    // 70,000 unclosed elements inside a root: every one becomes a child of the root.
    constexpr int kCount = 70000;
    std::u16string text = u"<r>";
    for (int i = 0; i < kCount; ++i) {
        text += u"<e>" + std::u16string(1, char16_t(u'a' + i % 26));
    }
    text += u"<last>end</last></r>";
    CXmlDocument document = parsed(text);
    document.ResetPosition();
    int count = 0;
    bool in_order = true;
    // A named search moves forward to the next matching child, so the loop visits each e exactly
    // once across all pages.
    while (document.FindChildElement(u"e")) {
        in_order = in_order && document.GetChildText() == std::u16string(1, u'a' + count % 26);
        ++count;
    }
    EXPECT_EQ(count, kCount);
    EXPECT_TRUE(in_order);
    document.ResetPosition();
    ASSERT_TRUE(document.FindChildElement(u"last"));
    EXPECT_EQ(document.GetChildText(), u"end");
}

TEST(XmlDocument, StrayEndTagsInsideDeepNestingAreIgnored) {
    // Each stray end tag must not cost a walk over all open elements.
    constexpr int kDepth = 60000;
    std::u16string text = u"<r>";
    for (int i = 0; i < kDepth; ++i) {
        text += u"<a>";
    }
    text += u"<K>v</K>";
    for (int i = 0; i < kDepth; ++i) {
        text += u"</b>";
    }
    text += u"</r>";
    CXmlDocument document = parsed(text);
    // The first stray </b> follows "<r>", 60,000 "<a>" tags and "<K>v</K>": 3 + 180000 + 8 =
    // 180011.
    EXPECT_EQ(document.GetReport(), u"No start tag for end tag 'b' at offset 180011");
    document.ResetPosition();
    ASSERT_TRUE(document.FindChildElement(u"K"));
    EXPECT_EQ(document.GetChildText(), u"v");
}

TEST(XmlDocument, LongTagsKeepTheirText) {
    const std::u16string long_value(5'000'000, u'x');
    const std::u16string blanks(2000, u' ');
    // A 5,000,000-unit attribute value, and 2000 blanks before an end tag's '>', must not cut off
    // the tag.
    EXPECT_EQ(lookup(u"<r><S><K a='" + long_value + u"'>v</K></S></r>", u"S", u"K"), u"v");
    EXPECT_EQ(lookup(u"<r><S><K>v</K" + blanks + u"></S></r>", u"S", u"K"), u"v");
}

TEST(XmlDocument, PositionMovesAsDescribed) {
    CXmlDocument document = parsed(u"<r><a><x>1</x></a><b><x>2</x><y>3</y></b></r>");
    EXPECT_TRUE(document.FindElement());           // the root
    EXPECT_FALSE(document.FindElement());          // it has no sibling
    EXPECT_TRUE(document.FindChildElement(u"b"));  // child b of the root
    EXPECT_FALSE(document.FindChildElement(u"a")); // a comes before b
    // Later child searches look among b's children.
    document.EnterElement();                       // parent r, current b
    EXPECT_TRUE(document.FindChildElement(u"y"));
    EXPECT_EQ(document.GetChildText(), u"3");
    EXPECT_FALSE(document.FindChildElement(u"x")); // x lies before y: nothing changes
    EXPECT_EQ(document.GetChildText(), u"3");
    EXPECT_TRUE(document.FindElement(u"a") == false); // b's following siblings: none
    document.ResetPosition();
    EXPECT_TRUE(document.FindChildElement(u"a"));
    EXPECT_EQ(document.GetChildText(), u""); // a has a child element
}

TEST(XmlDocument, IgnoreCaseFlagComparesNamesWithoutCase) {
    // With kFlagIgnoreCase, end tags match start tags of another case, so no problem is reported,
    // and lookups ignore case too.
    CXmlDocument document =
        parsed(u"<r><GLOBAL><LANG>UK</lang></global></R>", xml::kFlagIgnoreCase);
    EXPECT_EQ(LookupText(document, u"Global", u"Lang"), u"UK");
    EXPECT_EQ(document.GetReport(), u"");
}

} // namespace
