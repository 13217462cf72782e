/*
 * Builds the list of keys for each layout. UsSpots appends the keys row by row, each with its
 * index, quarter-unit rectangle and legend. KeySpots then changes that list in place for the other
 * layouts, removing, reshaping and relabelling keys and appending extra ones with indexes 104 …
 * 106. Because of the appended keys, a list's order does not always follow index order. SameAsUs
 * compares a key with a cached US list by index, place, legend and notch.
 */
#include "tools/skingen/KeyboardGeometry.h"

#include <algorithm>

namespace skingen {
namespace {

using platform::Rect;

// The width and height of a plain key in quarter units.
constexpr int kUnit = 4;

KeySpot Key(int index, int x, int y, std::u16string_view legend, int width = kUnit,
            int height = kUnit) {
    return {index, Rect::from_xywh(x, y, width, height), legend};
}

// Plain keys side by side from x, the first carrying the index given.
void AddRun(std::vector<KeySpot>& spots, int index, int x, int y,
            std::initializer_list<std::u16string_view> legends) {
    // The index and x advance together, so F1 … F4 from x = 8 get indexes 1 … 4 at x = 8, 12, 16
    // and 20.
    for (std::u16string_view legend : legends) {
        spots.push_back(Key(index++, x, y, legend));
        x += kUnit;
    }
}

void AddFunctionRow(std::vector<KeySpot>& spots) {
    spots.push_back(Key(0, 0, 0, u"Esc"));
    AddRun(spots, 1, 8, 0, {u"F1", u"F2", u"F3", u"F4"});
    AddRun(spots, 5, 26, 0, {u"F5", u"F6", u"F7", u"F8"});
    AddRun(spots, 9, 44, 0, {u"F9", u"F10", u"F11", u"F12"});
    AddRun(spots, 13, 62, 0, {u"PrtSc", u"ScrLk", u"Pause"});
}

void AddNumberRow(std::vector<KeySpot>& spots) {
    AddRun(spots, 16, 0, 6,
           {u"`", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0", u"-", u"="});
    // Thirteen plain keys fill 52 quarters, so the 8-wide Backspace ends at 60, the main block's
    // right edge. Every main-block row here adds up to 60 (for example, Tab 6 + 48 + backslash 6).
    spots.push_back(Key(29, 52, 6, u"Backspace", 8));
    AddRun(spots, 30, 62, 6, {u"Ins", u"Home", u"PgUp"});
    AddRun(spots, 33, 76, 6, {u"Num", u"/", u"*", u"-"});
}

void AddTopLetterRow(std::vector<KeySpot>& spots) {
    spots.push_back(Key(37, 0, 10, u"Tab", 6));
    AddRun(spots, 38, 6, 10,
           {u"Q", u"W", u"E", u"R", u"T", u"Y", u"U", u"I", u"O", u"P", u"[", u"]"});
    spots.push_back(Key(50, 54, 10, u"\\", 6));
    AddRun(spots, 51, 62, 10, {u"Del", u"End", u"PgDn"});
    AddRun(spots, 54, 76, 10, {u"7", u"8", u"9"});
    // The keypad's + is two rows tall, from row 10 to row 18, like the keypad Enter below it.
    spots.push_back(Key(57, 88, 10, u"+", kUnit, 2 * kUnit));
}

void AddHomeRow(std::vector<KeySpot>& spots) {
    spots.push_back(Key(58, 0, 14, u"Caps", 7));
    AddRun(spots, 59, 7, 14, {u"A", u"S", u"D", u"F", u"G", u"H", u"J", u"K", u"L", u";", u"'"});
    spots.push_back(Key(70, 51, 14, u"Enter", 9));
    AddRun(spots, 71, 76, 14, {u"4", u"5", u"6"});
}

void AddBottomLetterRow(std::vector<KeySpot>& spots) {
    spots.push_back(Key(74, 0, 18, u"Shift", 9));
    AddRun(spots, 75, 9, 18, {u"Z", u"X", u"C", u"V", u"B", u"N", u"M", u",", u".", u"/"});
    spots.push_back(Key(85, 49, 18, u"Shift", 11));
    // The up arrow at 66 sits over the middle of the three arrow keys at 62 … 74.
    spots.push_back(Key(86, 66, 18, u"\u2191"));
    AddRun(spots, 87, 76, 18, {u"1", u"2", u"3"});
    spots.push_back(Key(90, 88, 18, u"Enter", kUnit, 2 * kUnit));
}

void AddSpaceRow(std::vector<KeySpot>& spots) {
    const std::u16string_view legends[] = {u"Ctrl", u"Fn", u"Alt"};
    // Three modifiers of 5 quarters each, then Space at 15 … 40, then four more ending at 60.
    for (int i = 0; i < 3; ++i) {
        spots.push_back(Key(91 + i, 5 * i, 22, legends[i], 5));
    }
    spots.push_back(Key(94, 15, 22, u"Space", 25));
    const std::u16string_view right[] = {u"Alt", u"Win", u"Menu", u"Ctrl"};
    for (int i = 0; i < 4; ++i) {
        spots.push_back(Key(95 + i, 40 + 5 * i, 22, right[i], 5));
    }
    AddRun(spots, 99, 62, 22, {u"\u2190", u"\u2193", u"\u2192"});
    spots.push_back(Key(102, 76, 22, u"0", 2 * kUnit));
    spots.push_back(Key(103, 84, 22, u"."));
}

std::vector<KeySpot> UsSpots() {
    std::vector<KeySpot> spots;
    AddFunctionRow(spots);
    AddNumberRow(spots);
    AddTopLetterRow(spots);
    AddHomeRow(spots);
    AddBottomLetterRow(spots);
    AddSpaceRow(spots);
    return spots;
}

// The index must be in the list, because the result of find_if is dereferenced without a check.
KeySpot& SpotOf(std::vector<KeySpot>& spots, int index) {
    return *std::find_if(spots.begin(), spots.end(),
                         [&](const KeySpot& spot) { return spot.index == index; });
}

// Replaces only x and width, keeping the key's row and height.
void Reshape(std::vector<KeySpot>& spots, int index, int x, int width) {
    Rect& place = SpotOf(spots, index).place;
    place = Rect::from_xywh(x, place.top, width, place.height());
}

// The L-shaped Enter over two rows, the backslash key gone from its place, and the extra key
// left of it on the home row (with the given index).
void MakeTallEnter(std::vector<KeySpot>& spots, int hash_index, std::u16string_view hash) {
    // Removes the backslash key (index 50) and makes Enter span rows 10 … 18 at x 54 … 60. With
    // notch 1, its lower half starts at 55, so the new key at 51 … 55 fills the home-row gap
    // between ';'/''' and Enter.
    std::erase_if(spots, [](const KeySpot& spot) { return spot.index == 50; });
    KeySpot& enter = SpotOf(spots, 70);
    enter.place = Rect::from_xywh(54, 10, 6, 2 * kUnit);
    enter.notch = 1;
    spots.push_back(Key(hash_index, 51, 14, hash));
}

// A short left Shift with the extra key (index 105) beside it.
void AddShiftKey(std::vector<KeySpot>& spots, std::u16string_view legend) {
    // The left Shift shrinks from 9 to 5 quarters, and the new key takes 5 … 9, so the row still
    // adds up to 60.
    Reshape(spots, 74, 0, 5);
    spots.push_back(Key(105, 5, 18, legend));
}

// A short right Shift with the extra key (index 106) left of it.
void AddRoKey(std::vector<KeySpot>& spots, std::u16string_view legend) {
    // The right Shift moves from 49 … 60 to 53 … 60, and the new key takes 49 … 53.
    Reshape(spots, 85, 53, 7);
    spots.push_back(Key(106, 49, 18, legend));
}

void MakeUk(std::vector<KeySpot>& spots) {
    MakeTallEnter(spots, 104, u"#");
    AddShiftKey(spots, u"\\");
}

void MakePr(std::vector<KeySpot>& spots) {
    MakeTallEnter(spots, 104, u"]");
    AddShiftKey(spots, u"\\");
    AddRoKey(spots, u"/");
}

// The yen key takes half the Backspace key; the right Alt is the kana key.
void MakeJp(std::vector<KeySpot>& spots) {
    // Index 105 goes to the bracket key here, which leaves 104 for the yen key. Backspace shrinks
    // to 56 … 60, and the yen key takes 52 … 56.
    MakeTallEnter(spots, 105, u"]");
    Reshape(spots, 29, 56, kUnit);
    SpotOf(spots, 29).legend = u"Bksp";
    spots.push_back(Key(104, 52, 6, u"\u00A5"));
    AddRoKey(spots, u"\\");
    SpotOf(spots, 95).legend = u"Kana";
}

// The two language keys either side of a shorter Space bar.
void MakeKr(std::vector<KeySpot>& spots) {
    // Space shrinks from 15 … 40 to 20 … 35, and the language keys fill 15 … 20 and 35 … 40.
    Reshape(spots, 94, 20, 15);
    spots.push_back(Key(105, 15, 22, u"Hanja", 5));
    spots.push_back(Key(104, 35, 22, u"Hangul", 5));
}

} // namespace

std::vector<KeySpot> KeySpots(KeyLayout layout) {
    std::vector<KeySpot> spots = UsSpots();
    switch (layout) {
    case KeyLayout::uk:
        MakeUk(spots);
        break;
    case KeyLayout::pr:
        MakePr(spots);
        break;
    case KeyLayout::jp:
        MakeJp(spots);
        break;
    case KeyLayout::kr:
        MakeKr(spots);
        break;
    case KeyLayout::us:
        break;
    }
    return spots;
}

} // namespace skingen

namespace skingen {

bool SameAsUs(const KeySpot& spot) {
    // The US list is built on the first call, and each call then scans it linearly for a key that
    // matches in every field.
    static const std::vector<KeySpot> us = KeySpots(KeyLayout::us);
    return std::any_of(us.begin(), us.end(), [&](const KeySpot& other) {
        return other.index == spot.index && other.place == spot.place &&
               other.legend == spot.legend && other.notch == spot.notch;
    });
}

} // namespace skingen
