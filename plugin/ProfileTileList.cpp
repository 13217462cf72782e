/*
 * Draws the profile manager's profiles as one row of tiles, one list column per profile. Fill
 * rebuilds the columns, the single row and the per-column picture names, and loads each picture
 * once into a cache keyed by name. draw_cell paints each tile from the shared tile bitmaps, the
 * picture found through PictureFor and the cell text. paint lets the base list draw the cells
 * first, then adds the frame and the selection outline. The cache lives until the next Fill
 * empties it.
 */
#include "plugin/ProfileTileList.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "settings/NameCheck.h"
#include "settings/UserFolder.h"
#include "ui/controls/ControlColors.h"

namespace {

// Where the picture and the name sit in a tile.
constexpr platform::Rect kPicture{25, 14, 175, 126};
constexpr platform::Rect kName{10, 132, 190, 170};
const platform::Font kNameFont{u"DejaVu Sans", 15, 600};

// An unusable name, an empty folder, an unreadable file or a picture without frames all yield an
// empty bitmap; only the first frame is kept.
platform::Bitmap LoadProfilePicture(const std::u16string& name) {
    if (!settings::IsUsableName(name)) {
        return {};
    }
    const std::u16string folder = settings::ProfilePictureFolder();
    auto picture =
        folder.empty() ? std::nullopt : platform::load_picture(platform::path::join(folder, name));
    return picture && !picture->frames.empty() ? std::move(picture->frames.front().bitmap)
                                               : platform::Bitmap();
}

} // namespace

void CProfileTileList::SetTilePictures(platform::Bitmap plain, platform::Bitmap selected) {
    plain_ = std::move(plain);
    selected_ = std::move(selected);
    // Repaints so every tile picks up the new bitmaps at once.
    invalidate();
}

void CProfileTileList::Fill(const std::vector<tagPROFILE_ICONINFO>& profiles, int selected) {
    clear_rows();
    clear_columns();
    // Emptying the cache means a refill reads every picture file again, picking up files that
    // changed since.
    picture_names_.clear();
    pictures_.clear();
    set_header_height(0);
    set_row_height(kRowHeight);
    for (const auto& profile : profiles) {
        AddColumn(platform::array_text(profile.ProfileName), kTileWidth);
        picture_names_.emplace_back(platform::array_text(profile.ProfileIconName));
    }
    // With no profiles no row is added and any selection is dropped.
    if (profiles.empty()) {
        SetSelectedCell({});
        return;
    }
    // There is exactly one row; each profile's name then goes into its own column's cell.
    add_row(platform::array_text(profiles.front().ProfileName), 1);
    for (size_t column = 0; column < profiles.size(); ++column) {
        set_cell(0, static_cast<int>(column), platform::array_text(profiles[column].ProfileName));
        // Called only to load and cache the picture now, ahead of drawing; the pointer is not
        // used.
        PictureFor(picture_names_[column]);
    }
    // Anything outside 0..size-1 selects nothing: with 3 profiles, both -1 and 3 leave no tile
    // selected.
    const bool shown = selected >= 0 && static_cast<size_t>(selected) < profiles.size();
    SetSelectedCell(shown ? Cell{0, selected} : Cell{});
}

const platform::Bitmap* CProfileTileList::PictureFor(const std::u16string& picture_name) {
    if (picture_name.empty()) {
        return nullptr;
    }
    // A new name gets an empty entry before loading, so a file that fails to load stays cached as
    // empty and is not tried again until the next Fill.
    auto [entry, added] = pictures_.try_emplace(picture_name);
    if (added) {
        entry->second = LoadProfilePicture(picture_name);
    }
    // A failed load shows the plain tile picture; only an empty name shows no picture at all.
    return entry->second.is_empty() ? &plain_ : &entry->second;
}

void CProfileTileList::draw_cell(platform::Canvas& canvas, int row, int column,
                                 const platform::Rect& rect, bool) {
    const bool selected = SelectedCell() == Cell{row, column};
    // Without a selected tile picture the selected tile uses the plain one and stands out only by
    // its outline.
    const platform::Bitmap& tile = selected && !selected_.is_empty() ? selected_ : plain_;
    canvas.fill(rect, control_colors::kRow);
    if (!tile.is_empty()) {
        canvas.stretch(tile, tile.bounds(), rect);
    }
    const auto index = static_cast<size_t>(column);
    if (index < picture_names_.size()) {
        if (const platform::Bitmap* picture = PictureFor(picture_names_[index])) {
            // The picture rectangle is moved by the tile's top-left corner: for the second tile at
            // x 200 it spans x 225 to 375.
            canvas.stretch(*picture, picture->bounds(), kPicture.translated(rect.top_left()));
        }
    }
    canvas.draw_text(cell(row, column), kName.translated(rect.top_left()), kNameFont,
                     control_colors::kText, {platform::TextAlign::center, true});
}

void CProfileTileList::paint(platform::Canvas& canvas) {
    CXListCtrlEx::paint(canvas);
    // The edge in the dialog's own colours rather than the platform list's, under the outline
    // of the selected tile.
    canvas.frame(client_rect(), control_colors::kSeparator);
    // Drawn last so the outline lies over the frame and the cells the base list has drawn.
    if (OutlineShown() && SelectedCell().row >= 0) {
        canvas.frame(cell_rect(SelectedCell().row, SelectedCell().column), control_colors::kMarker);
    }
}
