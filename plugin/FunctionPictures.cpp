/*
 * Builds a map from each catalogue function code to the picture file of its panel button, and
 * answers picture lookups for keys from that map and from folder scans. The constructor fixes the
 * "Skins/FuncList" root and fills by_code_ from the skin and button descriptions; after that,
 * lookups only read it. Folder pictures are found by scanning the folder on first request. The
 * answer is kept in a mutable cache, even when it is empty, so the const lookups can fill it.
 * AssignmentPicture chooses between the two sources by the key's function code.
 */
#include "plugin/FunctionPictures.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "plugin/FunctionCatalogue.h"
#include "settings/FunctionCodes.h"
#include "ui/skin/SkinPictures.h"
#include "ui/xml/XmlDocument.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The extension is lowercased byte by byte before the compare, so "Logo.PNG" matches ".png".
bool IsPictureName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Each char goes through unsigned char first, because std::tolower on a negative char value is
    // undefined.
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".bmp" || extension == ".jpg" || extension == ".jpeg" ||
           extension == ".png";
}

// With the error_code overload, a folder that cannot be opened gives an end iterator and so an
// empty result, not an exception.
std::u16string FirstPictureIn(std::u16string_view folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::path::native(folder), error)) {
        if (entry.is_regular_file(error) && IsPictureName(entry.path())) {
            names.push_back(entry.path().filename().string());
        }
    }
    if (names.empty()) {
        return {};
    }
    // The names are sorted, so the pick does not depend on the listing order: "b.png" and "a.jpg"
    // give "a.jpg". The order is by byte, so uppercase names come before lowercase ones.
    std::ranges::sort(names);
    return platform::path::join(folder, platform::path::from_native(names.front()));
}

} // namespace

// Takes the text before the first comma and trims it: " key.png , 10,20" gives "key.png". With no
// comma, find returns npos and substr takes the whole text.
std::u16string LayoutLabel(std::u16string_view layout) {
    return std::u16string(platform::trim_blanks(layout.substr(0, layout.find(u','))));
}

CFunctionPictures::CFunctionPictures(CXmlDocument& skins, CXmlDocument& buttons,
                                     std::u16string_view folder)
    : funclist_(platform::path::join(platform::path::join(folder, u"Skins"), u"FuncList")) {
    ReadCategories(skins, buttons);
}

// Button n of a category gets code first_code + n - 1, so first_code 100 and n 3 give 103. A code
// with neither a skin picture nor a layout label is stored as "", so ButtonPicture returns "" for
// it just as for an unknown code.
void CFunctionPictures::ReadCategories(CXmlDocument& skins, CXmlDocument& buttons) {
    for (const FunctionCategory& category : FunctionCategories()) {
        const std::u16string folder = platform::path::join(funclist_, category.folder);
        const std::u16string section = SectionElementOf(category);
        for (int n = 1; n <= category.button_count; ++n) {
            const std::u16string item = platform::format(u"BUTTON_MODE_%d", n);
            std::u16string path = SkinPicturePath(skins, folder, section, item);
            if (path.empty()) {
                const std::u16string label = LayoutLabel(LookupText(buttons, section, item));
                if (!label.empty()) {
                    const auto found = platform::path::find_no_case(folder, label);
                    // When no case-insensitive match is found, the label is joined as written;
                    // whether that file exists is not checked here.
                    path = found ? *found : platform::path::join(folder, label);
                }
            }
            // Map assignment means a later category overwrites an earlier one that uses the same
            // code.
            by_code_[category.first_code + n - 1] = std::move(path);
        }
    }
}

std::u16string CFunctionPictures::ButtonPicture(int32_t code) const {
    const auto found = by_code_.find(code);
    return found == by_code_.end() ? std::u16string{} : found->second;
}

std::u16string CFunctionPictures::FolderPicture(std::u16string_view folder) const {
    // The std::less<> comparator lets the string_view be looked up without building a string
    // first.
    const auto known = first_in_folder_.find(folder);
    if (known != first_in_folder_.end()) {
        return known->second;
    }
    std::u16string picture = FirstPictureIn(platform::path::join(funclist_, folder));
    // Empty answers are cached too, so a folder is scanned only once; a picture added to it later
    // is not seen by this instance.
    first_in_folder_.emplace(std::u16string(folder), picture);
    return picture;
}

// The key's own icon is used only when the stored text is non-empty and the file exists; otherwise
// the folder's first picture is used.
std::u16string CFunctionPictures::OwnIconOr(const char16_t (&icon)[kTextUnits],
                                            std::u16string_view folder) const {
    const std::u16string own(platform::array_text(icon, kTextUnits));
    if (!own.empty() && platform::path::file_exists(own)) {
        return own;
    }
    return FolderPicture(folder);
}

// Launch, single-key/combination and macro codes are checked before the catalogue lookup. Any
// other code gets a picture only when a category covers it.
std::u16string CFunctionPictures::AssignmentPicture(const tagBUTTON_INFO& key) const {
    const int32_t code = key.functionCode;
    if (code == settings::kLaunchProgramCode) {
        return OwnIconOr(key.iconPath, kLaunchFolder);
    }
    if (code == settings::kSingleKeyCode || code == settings::kKeyCombinationCode) {
        return FolderPicture(kSingleKeyFolder);
    }
    if (settings::IsMacroCode(code)) {
        return OwnIconOr(key.iconPath, kMacroFolder);
    }
    return CategoryOfFunction(code) != nullptr ? ButtonPicture(code) : std::u16string{};
}
