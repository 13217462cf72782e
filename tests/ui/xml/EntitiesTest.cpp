/*
 * Checks the entity table: its size of 253 names, the value found for a sample of HTML names and
 * apos, and 0 for unknown or empty names.
 */
#include "ui/xml/Entities.h"

#include <gtest/gtest.h>

namespace {

TEST(Entities, SetHoldsTheHtmlEntitiesAndApos) {
    EXPECT_EQ(xml::entity_count(), 253u);
    // Exact names win where two entries differ only by case, as Prime and prime do. Other case
    // forms still resolve: PRIME gives Prime's value and LARR gives lArr's.
    const std::pair<std::u16string_view, char16_t> cases[] = {
        {u"apos", 39},    {u"quot", 34},    {u"nbsp", 160},    {u"yuml", 255},
        {u"Yuml", 376},   {u"fnof", 402},   {u"sigmaf", 962},  {u"alefsym", 8501},
        {u"diams", 9830}, {u"euro", 8364},  {u"rsaquo", 8250}, {u"thetasym", 977},
        {u"LT", 60},      {u"Amp", 38},     {u"AGRAVE", 192},  {u"agrave", 224},
        {u"Prime", 8243}, {u"prime", 8242}, {u"PRIME", 8243},  {u"lArr", 8656},
        {u"LARR", 8656},  {u"larr", 8592},  {u"unknown", 0},   {u"", 0},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_EQ(xml::find_entity(name), value) << std::string(name.begin(), name.end());
    }
}

} // namespace
