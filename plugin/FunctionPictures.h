#pragma once

#include "settings/Records.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class CXmlDocument;

// Which picture file shows each function: the panel's category buttons name theirs in the skin
// description (section of the category, item "BUTTON_MODE_%d"; failing that, the label of the
// button's layout), in the category's folder under "Skins/FuncList/". The key page shows a key's
// assignment with the same pictures, so both read them from one instance.
class CFunctionPictures {
public:
    // skins: "Skins.xml"; buttons: "Buttons.xml"; folder: the plug-in's folder.
    CFunctionPictures(CXmlDocument& skins, CXmlDocument& buttons, std::u16string_view folder);

    // The picture file of the category button that carries code; "" when none does.
    std::u16string ButtonPicture(int32_t code) const;
    // The first picture (by name) of a folder under "Skins/FuncList/"; "" when it has none.
    std::u16string FolderPicture(std::u16string_view folder) const;
    // The picture that shows a key's assignment, "" for none: a category function's button
    // picture; a launch or macro key's own icon when the file exists, else its folder's picture;
    // a single key or combination the "SingleKey" folder's picture.
    std::u16string AssignmentPicture(const tagBUTTON_INFO& key) const;

    const std::u16string& FuncListFolder() const { return funclist_; }

private:
    void ReadCategories(CXmlDocument& skins, CXmlDocument& buttons);
    std::u16string OwnIconOr(const char16_t (&icon)[kTextUnits], std::u16string_view folder) const;

    std::u16string funclist_;
    std::map<int32_t, std::u16string> by_code_;
    mutable std::map<std::u16string, std::u16string, std::less<>> first_in_folder_;
};

// The label (first field) of a button layout text: the picture name the key and function
// layouts carry.
std::u16string LayoutLabel(std::u16string_view layout);
