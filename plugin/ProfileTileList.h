#pragma once

#include "settings/Records.h"
#include "ui/controls/XListCtrlEx.h"

#include <map>
#include <string>
#include <vector>

// The profile manager's list: the profiles side by side as tiles in one row, 180 pixels high
// and 200 wide each, in list order. A tile shows the profile's picture from the user's picture
// folder (the plain tile picture when it cannot be loaded, nothing without a picture) over its
// name; the selected tile is drawn with the selected tile picture and outlined.
class CProfileTileList : public CXListCtrlEx {
public:
    static constexpr int kRowHeight = 180;
    static constexpr int kTileWidth = 200;

    // The tile pictures: plain and selected.
    void SetTilePictures(platform::Bitmap plain, platform::Bitmap selected);
    // Refills the row from the profiles; selected (-1 for none) is highlighted again. A picture
    // file is loaded once per distinct name and shared by the tiles that name it.
    void Fill(const std::vector<tagPROFILE_ICONINFO>& profiles, int selected);
    // The picture a tile of this picture name shows; null when it shows none.
    const platform::Bitmap* PictureFor(const std::u16string& picture_name);
    size_t LoadedPictureCount() const { return pictures_.size(); }

    void draw_cell(platform::Canvas& canvas, int row, int column, const platform::Rect& rect,
                   bool selected) override;
    void paint(platform::Canvas& canvas) override;

private:
    platform::Bitmap plain_;
    platform::Bitmap selected_;
    std::vector<std::u16string> picture_names_;
    std::map<std::u16string, platform::Bitmap> pictures_;
};
