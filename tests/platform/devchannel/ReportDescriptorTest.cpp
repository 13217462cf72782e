/*
 * Checks parse_report_descriptor against sample descriptors: one entry per top-level collection,
 * holding its usage and a ReportInfo per report id and kind. It also checks the lookups
 * uses_report_ids and collection_of_input, which work on that list. Damaged input must still yield
 * the collections completed before the damage.
 */
#include "platform/devchannel/ReportDescriptor.h"

#include "tests/platform/devchannel/Descriptors.h"

#include <gtest/gtest.h>

using namespace platform::devchannel;

TEST(ReportDescriptor, KeyboardWithVendorCollections) {
    const auto collections = parse_report_descriptor(descriptors::kKeyboardVendor);
    ASSERT_EQ(collections.size(), 3u);
    // CollectionUsage lists the usage first and the page second, as the extended-usage test below
    // shows.
    EXPECT_EQ(collections[0].usage, (CollectionUsage{0x0001, 0x000C}));
    EXPECT_EQ(collections[0].reports, (std::vector<ReportInfo>{{ReportKind::input, 3, 16}}));
    EXPECT_EQ(collections[1].usage, (CollectionUsage{0xFF00, 0xFF03}));
    EXPECT_EQ(collections[1].reports, (std::vector<ReportInfo>{{ReportKind::output, 9, 64}}));
    EXPECT_EQ(collections[2].usage, (CollectionUsage{0x0001, 0xFF01}));
    EXPECT_EQ(collections[2].reports,
              (std::vector<ReportInfo>{{ReportKind::input, 8, 64}, {ReportKind::feature, 7, 64}}));
    EXPECT_TRUE(uses_report_ids(collections));
    // collection_of_input gives the index of the collection that declares the id as an input
    // report, or -1 when none does.
    EXPECT_EQ(collection_of_input(collections, 8), 2);
    EXPECT_EQ(collection_of_input(collections, 3), 0);
    EXPECT_EQ(collection_of_input(collections, 9), -1) << "report 9 is output only";
}

TEST(ReportDescriptor, UnnumberedReportsAddUpPerKind) {
    const auto collections = parse_report_descriptor(descriptors::kBootKeyboard);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].usage, (CollectionUsage{0x0006, 0x0001}));
    // Without report ids, every report of one kind has id 0, and their sizes add up into one entry
    // per kind.
    EXPECT_EQ(collections[0].reports,
              (std::vector<ReportInfo>{{ReportKind::input, 0, 64}, {ReportKind::output, 0, 8}}));
    EXPECT_FALSE(uses_report_ids(collections));
    EXPECT_EQ(collection_of_input(collections, 0), 0);
}

TEST(ReportDescriptor, NestedCollectionsBelongToTheirTopLevel) {
    const auto collections = parse_report_descriptor(descriptors::kMouse);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].usage, (CollectionUsage{0x0002, 0x0001}));
    // The reports of nested collections are counted in the single top-level entry.
    EXPECT_EQ(collections[0].reports, (std::vector<ReportInfo>{{ReportKind::input, 0, 24}}));
}

TEST(ReportDescriptor, ExtendedUsageCarriesItsOwnPage) {
    // Usage page 0xFF00 stays global, but the four-byte usage names page 0x000C, usage 1.
    const std::vector<uint8_t> bytes = {0x06, 0x00, 0xFF, 0x0B, 0x01, 0x00,
                                        0x0C, 0x00, 0xA1, 0x01, 0xC0};
    const auto collections = parse_report_descriptor(bytes);
    ASSERT_EQ(collections.size(), 1u);
    EXPECT_EQ(collections[0].usage, (CollectionUsage{0x0001, 0x000C}));
}

TEST(ReportDescriptor, DamageKeepsWhatCameBefore) {
    const auto& good = descriptors::kKeyboardVendor;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t collections;
    };
    const std::vector<Case> cases = {
        {"empty", {}, 0},
        {"cut inside the last item", {good.begin(), good.end() - 2}, 3},
        {"cut inside a two-byte item", {good.begin(), good.begin() + 12}, 1},
        {"end collection without a collection", {0xC0, 0x05, 0x01, 0x09, 0x06, 0xA1, 0x01}, 0},
        {"pop without push", {0xB4, 0x05, 0x01, 0x09, 0x06, 0xA1, 0x01}, 0},
        {"long item past the end", {0xFE, 0x10, 0x00}, 0},
        {"long item skipped", {0xFE, 0x01, 0x00, 0xAA, 0x05, 0x01, 0x09, 0x06, 0xA1, 0x01}, 1},
        {"report outside any collection", {0x75, 0x08, 0x95, 0x01, 0x81, 0x02}, 0},
    };
    for (const auto& c : cases) {
        // Each case must keep exactly the number of collections finished before the damage; on
        // failure the message names the case.
        EXPECT_EQ(parse_report_descriptor(c.bytes).size(), c.collections) << c.what;
    }
    // The same two-byte item repeated a hundred times must still give exactly one collection.
    std::vector<uint8_t> deep;
    for (int i = 0; i < 100; ++i) {
        deep.insert(deep.end(), {0xA1, 0x00});
    }
    EXPECT_EQ(parse_report_descriptor(deep).size(), 1u) << "nesting is bounded";
}
