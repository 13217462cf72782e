/*
 * Draws the profile manager and profile editor dialogs in each button state, plus the manager's
 * mask and the list tile. It saves them as PNG files and records them in the skin, button and
 * strings descriptions. The two Control tables are the single source: DrawDialog paints each
 * control from its rect and look, and Describe writes the same rect as the button layout and the
 * caption into the strings file. WriteProfileArt is the entry point, and it ends by writing the
 * emblem pictures through WriteProfilePictures.
 */
#include "tools/skingen/ProfileArt.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ProfilePictures.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/StatePictures.h"

#include <span>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::path::join;

// How a control is painted. label paints nothing in the picture, and its caption only reaches the
// strings file.
enum class Look { label, primary, secondary, close, field, open, clear };

// One control, used both for painting and for description. rect places it in both, caption goes to
// the strings file when non-empty, and tip becomes a field of its button layout line.
struct Control {
    std::u16string_view item;
    Rect rect;
    Look look;
    std::u16string_view caption; // from the strings file; empty for none
    std::u16string_view tip;
};

// The title controls sit at y 6 to 34 inside the title bar, and the border line takes its last
// row, y 39.
constexpr int kTitleHeight = 40;

// Bottom-row buttons are 92 wide on a 104-pixel pitch, leaving 12-pixel gaps. Index 6 lands at x
// 644 to 736, inside the 760-wide manager, and y 270 to 304 lies below the list, which ends at
// 250.
constexpr Rect Row(int index, int x) {
    return Rect::from_xywh(x, 270, 92, 34).translated(index * 104, 0);
}

constexpr Control kManagerControls[] = {
    {u"TEXT_TITLE", Rect::from_xywh(20, 6, 300, 28), Look::label, u"Profiles", {}},
    {u"BUTTON_EXIT", Rect::from_xywh(718, 7, 28, 26), Look::close, {}, u"Close"},
    {u"BUTTON_NEW", Row(0, 20), Look::primary, u"New", u"Create a profile"},
    {u"BUTTON_EDIT", Row(1, 20), Look::secondary, u"Edit", u"Name, picture and programs"},
    {u"BUTTON_DELETE", Row(2, 20), Look::secondary, u"Delete", u"Delete the profile"},
    {u"BUTTON_EXPORT", Row(3, 20), Look::secondary, u"Copy", u"Copy the profile"},
    {u"BUTTON_COPY", Row(4, 20), Look::secondary, u"Reset", u"Back to the defaults"},
    {u"BUTTON_SAVEAS", Row(5, 20), Look::secondary, u"Import", u"Add a profile from a file"},
    {u"BUTTON_IMPORT", Row(6, 20), Look::secondary, u"Export", u"Save the profile to a file"},
};

constexpr Rect ProgramRow(int index, int x, int width) {
    // Program rows start at y 170 and step by 36 (170, 206, 242), each 28 high. A row's path, open
    // and clear controls share the index, so they line up.
    return Rect::from_xywh(x, 170 + index * 36, width, 28);
}

constexpr Control kEditorControls[] = {
    {u"TEXT_TITLE", Rect::from_xywh(20, 6, 300, 28), Look::label, u"Profile", {}},
    {u"TEXT_NAME", Rect::from_xywh(20, 56, 120, 28), Look::label, u"Name", {}},
    {u"TEXT_PICTURE", Rect::from_xywh(20, 96, 120, 28), Look::label, u"Picture", {}},
    {u"BUTTON_LOADIMAGE", Rect::from_xywh(150, 96, 230, 28), Look::field, {}, {}},
    {u"BUTTON_OPENLOADIMAGE",
     Rect::from_xywh(386, 96, 36, 28),
     Look::open,
     {},
     u"Choose a picture"},
    {u"BUTTON_DELETELOADIMAGE",
     Rect::from_xywh(426, 96, 34, 28),
     Look::clear,
     {},
     u"Remove the picture"},
    {u"TEXT_PROGRAMS",
     Rect::from_xywh(20, 138, 300, 26),
     Look::label,
     u"Programs that switch to this profile",
     {}},
    {u"BUTTON_PATHEXE1", ProgramRow(0, 20, 360), Look::field, {}, {}},
    {u"BUTTON_OPENEXE1", ProgramRow(0, 386, 36), Look::open, {}, u"Choose a program"},
    {u"BUTTON_DELETEEXE1", ProgramRow(0, 426, 34), Look::clear, {}, u"Remove the program"},
    {u"BUTTON_PATHEXE2", ProgramRow(1, 20, 360), Look::field, {}, {}},
    {u"BUTTON_OPENEXE2", ProgramRow(1, 386, 36), Look::open, {}, u"Choose a program"},
    {u"BUTTON_DELETEEXE2", ProgramRow(1, 426, 34), Look::clear, {}, u"Remove the program"},
    {u"BUTTON_PATHEXE3", ProgramRow(2, 20, 360), Look::field, {}, {}},
    {u"BUTTON_OPENEXE3", ProgramRow(2, 386, 36), Look::open, {}, u"Choose a program"},
    {u"BUTTON_DELETEEXE3", ProgramRow(2, 426, 34), Look::clear, {}, u"Remove the program"},
    {u"BUTTON_CANCEL", Rect::from_xywh(284, 284, 84, 30), Look::secondary, u"Cancel", {}},
    {u"BUTTON_OK", Rect::from_xywh(376, 284, 84, 30), Look::primary, u"OK", {}},
};

// Glyphs are muted at rest and dimmed when disabled, and every other state, over and down
// included, gets the full text colour.
Color GlyphColor(ArtState state) {
    return state == ArtState::normal     ? palette::kMutedText
           : state == ArtState::disabled ? palette::kDisabled
                                         : palette::kText;
}

// A diagonal cross of two-pixel strokes centred in the rectangle.
void DrawCross(Bitmap& picture, const Rect& rect, Color color) {
    Canvas canvas(picture);
    const int cx = rect.left + rect.width() / 2;
    const int cy = rect.top + rect.height() / 2;
    // Each diagonal is drawn twice, the second time shifted one pixel right, which makes the
    // two-pixel strokes. They run from five pixels left of the centre to five pixels right.
    for (int d = 0; d <= 1; ++d) {
        canvas.line({cx - 5 + d, cy - 5}, {cx + 5 + d, cy + 5}, color);
        canvas.line({cx - 5 + d, cy + 5}, {cx + 5 + d, cy - 5}, color);
    }
}

// A folder: a tab over a body, centred in the rectangle.
void DrawFolder(Bitmap& picture, const Rect& rect, Color color) {
    const int cx = rect.left + rect.width() / 2;
    const int cy = rect.top + rect.height() / 2;
    // The tab is 8 by 4, and the body starts at cy - 4, one row above the tab's bottom, so the two
    // overlap and read as one shape.
    fill_round_rect(picture, Rect{cx - 9, cy - 7, cx - 1, cy - 3}, 1, color);
    fill_round_rect(picture, Rect{cx - 9, cy - 4, cx + 9, cy + 7}, 2, color);
}

void DrawField(Bitmap& picture, const Rect& rect, ArtState state) {
    fill_round_rect(picture, rect, 4, palette::kSurfaceDown);
    stroke_round_rect(picture, rect, 4, 1,
                      state == ArtState::over ? palette::kAccent : palette::kOutline);
}

void DrawControl(Bitmap& picture, const Control& control, ArtState state) {
    switch (control.look) {
    case Look::label:
        return;
    case Look::primary:
    case Look::secondary:
        // Disabled buttons are drawn here as a flat surface with a border, instead of going
        // through draw_button.
        if (state == ArtState::disabled) {
            fill_round_rect(picture, control.rect, 6, palette::kSurfaceDown);
            stroke_round_rect(picture, control.rect, 6, 1, palette::kBorder);
            return;
        }
        draw_button(picture, control.rect,
                    control.look == Look::primary ? ButtonRole::primary : ButtonRole::secondary,
                    state);
        return;
    case Look::field:
        DrawField(picture, control.rect, state);
        return;
    case Look::close:
    case Look::clear:
        // Close and clear get no background at rest or when disabled; the hover fill appears only
        // in over and down.
        if (state == ArtState::over || state == ArtState::down) {
            fill_round_rect(picture, control.rect, 5, palette::kSurfaceHover);
        }
        DrawCross(picture, control.rect, GlyphColor(state));
        return;
    case Look::open:
        draw_button(picture, control.rect, ButtonRole::secondary, state);
        // The folder glyph has to follow draw_button, or the button would paint over it.
        DrawFolder(picture, control.rect, GlyphColor(state));
        return;
    }
}

// A window of the size with its title bar, accent line and border.
Bitmap DrawWindow(platform::Size size) {
    Bitmap picture(size);
    Canvas canvas(picture);
    // Later fills overwrite earlier ones: first the background, then the title bar, then a
    // two-pixel accent strip across the top of the title bar, then the title bar's last row in the
    // border colour, and finally the outer frame.
    canvas.fill(picture.bounds(), palette::kWindow);
    canvas.fill({0, 0, size.width, kTitleHeight}, palette::kTitleBar);
    canvas.fill({0, 0, size.width, 2}, palette::kAccent);
    canvas.fill({0, kTitleHeight - 1, size.width, kTitleHeight}, palette::kBorder);
    canvas.frame(picture.bounds(), palette::kBorder);
    return picture;
}

Bitmap DrawDialog(platform::Size size, std::span<const Control> controls, ArtState state) {
    Bitmap picture = DrawWindow(size);
    for (const Control& control : controls) {
        DrawControl(picture, control, state);
    }
    return picture;
}

std::u16string Layout(const Control& control) {
    const Rect& r = control.rect;
    // Writes width and height, not right and bottom. For example, BUTTON_NEW gives
    // "BUTTON_NEW,20,270,92,34,Create a profile,FALSE", and an empty tip leaves an empty field
    // between two commas.
    return platform::format(u"%s,%d,%d,%d,%d,%s,FALSE", control.item, r.left, r.top, r.width(),
                            r.height(), control.tip);
}

void Describe(std::u16string_view section, std::span<const Control> controls,
              DescriptionFile& buttons, DescriptionFile& strings) {
    // Every control gets a button entry, labels included, but only controls with a caption get a
    // strings entry.
    for (const Control& control : controls) {
        buttons.add(section, control.item, Layout(control));
        if (!control.caption.empty()) {
            strings.add(section, control.item, control.caption);
        }
    }
}

void DescribeAreas(DescriptionFile& buttons) {
    using namespace profile_layout;
    // The list goes through ButtonLayout, while the name field is written as only its four
    // numbers.
    buttons.add(u"PROFILE_MANAGE", u"BUTTON_PROFILELIST",
                ButtonLayout(u"BUTTON_PROFILELIST", kList));
    const Rect name = kNameField;
    buttons.add(u"NEW_PROFILE", u"BUTTON_Profilename",
                platform::format(u"%d,%d,%d,%d", name.left, name.top, name.width(), name.height()));
}

} // namespace

Bitmap DrawProfileManager(ArtState state) {
    Bitmap picture = DrawDialog(profile_layout::kManagerSize, kManagerControls, state);
    // The list area is filled after the controls. It spans y 54 to 250 and no manager control
    // falls inside it, so nothing gets covered.
    Canvas(picture).fill(profile_layout::kList, palette::kSurfaceDown);
    return picture;
}

Bitmap DrawProfileManagerMask() {
    Bitmap mask(profile_layout::kManagerSize);
    Canvas(mask).fill(mask.bounds(), platform::rgb(0xFF, 0xFF, 0xFF));
    // The mask is white everywhere, then black over a full-size rounded rectangle, so only the
    // four corners outside the radius-10 rounding stay white.
    fill_round_rect(mask, mask.bounds(), 10, platform::rgb(0, 0, 0));
    return mask;
}

Bitmap DrawProfileEditor(ArtState state) {
    Bitmap picture = DrawDialog(profile_layout::kEditorSize, kEditorControls, state);
    fill_round_rect(picture, profile_layout::kNameField, 4, platform::rgb(0x5E, 0x5E, 0x5E));
    return picture;
}

// A muted landscape in the tile's picture well, so that a profile without a picture of its own
// shows an empty frame rather than a dark hole; a profile's picture covers it.
void DrawPicturePlaceholder(Bitmap& tile) {
    using profile_layout::kTilePicture;
    // The well runs from 25,14 to 175,126, and shrinking it by 38 and 28 gives a frame from 63,42
    // to 137,98. With left 71 and bottom 90, the hill spans x 71 to 111 and rises to y 66, the
    // peak spans x 95 to 131 and rises to y 74, and the sun sits at 119,58.
    const Rect frame = kTilePicture.inflated(-38, -28);
    const platform::Color ink = palette::kOutline;
    stroke_round_rect(tile, frame, 5, 2, ink);
    const double left = frame.left + 8;
    const double bottom = frame.bottom - 8;
    const double hill[6] = {left, bottom, left + 20, bottom - 24, left + 40, bottom};
    const double peak[6] = {left + 24, bottom, left + 42, bottom - 16, left + 60, bottom};
    fill_triangle(tile, hill, ink);
    fill_triangle(tile, peak, ink);
    fill_circle(tile, frame.right - 18, frame.top + 16, 6, ink);
}

Bitmap DrawProfileTile(bool selected) {
    using namespace profile_layout;
    Bitmap tile(kTileSize);
    Canvas(tile).fill(tile.bounds(), palette::kSurfaceDown);
    // The card is the tile inset by 6 across and 4 down, leaving an edge strip in the surrounding
    // colour. Selection changes the card's fill and gives it a two-pixel accent outline.
    const Rect card = tile.bounds().inflated(-6, -4);
    fill_round_rect(tile, card, 8, selected ? palette::kSurfaceHover : palette::kSurface);
    stroke_round_rect(tile, card, 8, selected ? 2 : 1,
                      selected ? palette::kAccent : palette::kOutline);
    fill_round_rect(tile, kTilePicture, 4, palette::kWindow);
    DrawPicturePlaceholder(tile);
    return tile;
}

bool WriteProfileArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                     DescriptionFile& buttons, DescriptionFile& strings) {
    const std::u16string folder = join(plugin_folder, u"Skins");
    const std::u16string res = join(folder, u"res");
    // ok collects every failure. A failed folder creation does not stop the saves below from being
    // tried.
    bool ok = platform::path::create_folders(res);
    const std::pair<ArtState, std::u16string_view> states[] = {{ArtState::normal, u"NORMAL"},
                                                               {ArtState::over, u"OVER"},
                                                               {ArtState::down, u"DOWN"},
                                                               {ArtState::disabled, u"DISABLE"}};
    for (const auto& [state, item] : states) {
        const std::u16string manager = platform::format(u"profile_manage_%s.png", item);
        // The save comes before && ok, so it still runs after an earlier failure. With ok first,
        // every later save would be skipped once one had failed.
        ok = platform::save_png(DrawProfileManager(state), join(folder, manager)) && ok;
        skins.add(u"PROFILE_MANAGE", item, manager);
        // The editor gets no disabled picture, so NEW_PROFILE gets three state entries and
        // PROFILE_MANAGE gets four.
        if (state != ArtState::disabled) {
            const std::u16string editor = platform::format(u"new_profile_%s.png", item);
            ok = platform::save_png(DrawProfileEditor(state), join(folder, editor)) && ok;
            skins.add(u"NEW_PROFILE", item, editor);
        }
    }
    ok = platform::save_png(DrawProfileManagerMask(), join(folder, u"profile_manage_mask.png")) &&
         ok;
    skins.add(u"PROFILE_MANAGE", u"MASK", u"profile_manage_mask.png");
    // The list asks for these names; the picture loader tells PNG data by its signature.
    ok = platform::save_png(DrawProfileTile(false), join(res, u"130.bmp")) && ok;
    ok = platform::save_png(DrawProfileTile(true), join(res, u"130-1.bmp")) && ok;
    // The descriptions are added whether or not the saves succeeded.
    Describe(u"PROFILE_MANAGE", kManagerControls, buttons, strings);
    Describe(u"NEW_PROFILE", kEditorControls, buttons, strings);
    DescribeAreas(buttons);
    // WriteProfilePictures is called before being combined with ok, so the pictures are attempted
    // even when something above failed.
    return WriteProfilePictures(join(folder, u"Profie_Image")) && ok;
}

} // namespace skingen
