#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CXmlDocument;

// What the warning dialog reads: its picture section per type, the button items per type and
// the files of the program it runs in.

inline constexpr std::u16string_view kWarningButtonSection = u"WARN_DLG";
inline constexpr std::u16string_view kWarningTitleItem = u"TEXT_TITLE";
inline constexpr std::u16string_view kWarningWindowTitle = u"QX7Waning";

// The items of the first and second button of a type; second is empty when the type has only one
// button.
struct WarningButtonItems {
    std::u16string_view first;
    std::u16string_view second;
    friend bool operator==(const WarningButtonItems&, const WarningButtonItems&) = default;
};

WarningButtonItems WarningButtonsFor(int32_t type);
// "WARN_%d" with the type, the skin section of its pictures.
std::u16string WarningSection(int32_t type);

// The description files and picture folder of the program the dialog runs in: the hub reads its
// frame files and "FrameSkins/Warn/", the plug-in its own files and "Skins/Warn/".
struct WarningFiles {
    CXmlDocument* skins = nullptr;
    std::u16string picture_folder;
    CXmlDocument* buttons = nullptr;
};
