/*
 * Holds each layout's table from key index to matrix position and looks a position back up to a
 * key index or G-key index. The US table is fixed, and the other four layouts copy it and
 * overwrite a few slots during static initialization. LayoutTableOf returns the US table for us
 * and for any layout it does not list.
 */
#include "agent/LayoutTables.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace agent {
namespace {

// Entry i is the position of key index i. There are 109 entries, and the last five are 0 because
// US lacks those keys.
constexpr LayoutTable kUsTable = {
    0,  8,  16,  24,  32,  40,  48,  56, 64, 72, 80, 88, 96, 104, 112, 14, // 0-15
    1,  9,  17,  25,  33,  41,  49,  57, 65, 73, 81, 89, 97, 113, 114, 22, // 16-31
    30, 38, 46,  54,  62,  2,   10,  18, 26, 34, 42, 50, 58, 66,  74,  82, // 32-47
    90, 98, 106, 115, 70,  78,  86,  94, 15, 23, 3,  11, 19, 27,  35,  43, // 48-63
    51, 59, 67,  75,  83,  91,  107, 31, 39, 47, 4,  20, 28, 36,  44,  52, // 64-79
    60, 68, 76,  84,  92,  108, 116, 63, 71, 79, 95, 5,  13, 21,  45,  77, // 80-95
    85, 93, 101, 109, 117, 118, 119, 87, 0,  0,  0,  0,  0};               // 96-108

using Change = std::pair<int, uint8_t>;

// The other layouts differ from the US one only in a few keys around Enter and the left Shift.
LayoutTable WithChanges(std::initializer_list<Change> changes) {
    LayoutTable table = kUsTable;
    // If two changes name the same index, the later one wins.
    for (auto [index, position] : changes) {
        table[index] = position;
    }
    return table;
}

const LayoutTable kUkTable = WithChanges({{104, 99}, {105, 12}});
const LayoutTable kKrTable = WithChanges({{104, 69}, {105, 29}});
// Index 95 also moves off position 77, so KeyIndexAt(jp, 77) finds nothing.
const LayoutTable kJpTable = WithChanges({{95, 61}, {104, 105}, {105, 99}, {106, 100}});
const LayoutTable kPrTable = WithChanges({{104, 99}, {105, 12}, {106, 100}});

// GKeyIndexAt(131) gives 0 and GKeyIndexAt(120) gives 5.
constexpr std::array<uint8_t, kGKeyCount> kGKeyPositions = {131, 132, 133, 134, 135, 120};

} // namespace

const LayoutTable& LayoutTableOf(KeyLayout layout) {
    switch (layout) {
    case KeyLayout::uk:
        return kUkTable;
    case KeyLayout::kr:
        return kKrTable;
    case KeyLayout::jp:
        return kJpTable;
    case KeyLayout::pr:
        return kPrTable;
    case KeyLayout::us:
        break;
    }
    return kUsTable;
}

std::optional<int> KeyIndexAt(KeyLayout layout, uint8_t position) {
    const LayoutTable& table = LayoutTableOf(layout);
    // The first equal entry wins. Position 0 therefore always gives key index 0, and the zero
    // slots are never returned. In the US table, position 8 gives index 1.
    auto found = std::find(table.begin(), table.end(), position);
    if (found == table.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - table.begin());
}

std::optional<int> GKeyIndexAt(uint8_t position) {
    auto found = std::find(kGKeyPositions.begin(), kGKeyPositions.end(), position);
    if (found == kGKeyPositions.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - kGKeyPositions.begin());
}

} // namespace agent
