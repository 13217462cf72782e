/*
 * Draws the macro library panel, the group-name dialog and the macro editor from tables of
 * controls, and writes them into the skin folder with their extra pictures. Each window is a
 * WindowArt row that ArtOf picks by MacroWindow. DrawMacroWindow paints that row's frame and then
 * each Control by its Kind in the given state. WriteWindow saves one picture per kStatePictures
 * entry and adds the window's skins, layout and caption entries. WriteMacroArt runs WriteWindow
 * for all three windows, then saves the step-list row pictures, the default macro picture and the
 * lit record picture.
 */
#include "tools/skingen/MacroArt.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/StatePictures.h"

#include <span>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Color;
using platform::Rect;
using platform::rgb;
using platform::path::join;

// Kind selects the drawing in DrawControl. Label, field, list and icon controls look the same in
// every state.
enum class Kind { primary, secondary, mode, record, label, field, list, icon };

// One control of a window. An empty caption means no strings entry is written for it.
struct Control {
    std::u16string_view item;
    Rect rect;
    Kind kind;
    std::u16string_view caption;
};

constexpr Rect At(int x, int y, int w, int h) {
    return Rect::from_xywh(x, y, w, h);
}

// The library has no title bar, so its first row starts 10 pixels from the top.
constexpr Control kLibrary[] = {
    {u"BUTTON_GROUP_LIST", At(10, 10, 206, 28), Kind::secondary, u""},
    {u"BUTTON_NEW_GROUP", At(222, 10, 68, 28), Kind::secondary, u"+ Group"},
    {u"LIST_MACRO", At(10, 46, 280, 256), Kind::list, u""},
    {u"BUTTON_NEW_MACRO", At(10, 314, 88, 30), Kind::primary, u"New"},
    {u"BUTTON_EDIT_MACRO", At(106, 314, 88, 30), Kind::secondary, u"Edit"},
    {u"BUTTON_DEL_MACRO", At(202, 314, 88, 30), Kind::secondary, u"Delete"},
    {u"BUTTON_IMPORT_MACRO", At(10, 354, 88, 30), Kind::secondary, u"Import"},
    {u"BUTTON_EXPORT_MACRO", At(106, 354, 88, 30), Kind::secondary, u"Export"},
    {u"BUTTON_COPY_MACRO", At(202, 354, 88, 30), Kind::secondary, u"Copy"},
};

constexpr Control kGroupDialog[] = {
    {u"TEXT_TITLE", At(20, 2, 300, 34), Kind::label, u"Macro group name"},
    {u"BUTTON_SELECT", At(20, 64, 300, 30), Kind::field, u""},
    {u"BUTTON_CANCEL", At(140, 122, 84, 30), Kind::secondary, u"Cancel"},
    {u"BUTTON_OK", At(236, 122, 84, 30), Kind::primary, u"OK"},
};

// The left column holds the settings up to x 300, and the steps list sits on the right from x 320.
// The record button uses macro_layout::kRecord, which is also the size of its lit picture.
constexpr Control kEditor[] = {
    {u"TEXT_TITLE", At(20, 2, 400, 34), Kind::label, u"Macro editor"},
    {u"TEXT_NAME", At(20, 50, 60, 28), Kind::label, u"Name"},
    {u"EDIT_MACRONAME", At(84, 50, 216, 28), Kind::field, u""},
    {u"BUTTON_MACROICON", At(572, 44, 48, 48), Kind::icon, u""},
    {u"TEXT_PLAYBACK", At(20, 92, 280, 22), Kind::label, u"Playback"},
    {u"BUTTON_PLAYBACK_1", At(20, 118, 136, 28), Kind::mode, u"Once"},
    {u"BUTTON_PLAYBACK_2", At(164, 118, 136, 28), Kind::mode, u"Repeat"},
    {u"BUTTON_PLAYBACK_3", At(20, 152, 136, 28), Kind::mode, u"Until pressed again"},
    {u"BUTTON_PLAYBACK_4", At(164, 152, 136, 28), Kind::mode, u"While held"},
    {u"EDIT_REPEATTIMES", At(20, 186, 70, 26), Kind::field, u""},
    {u"BUTTON_TEXT", At(96, 186, 204, 26), Kind::label, u"times to repeat"},
    {u"TEXT_MOUSE", At(20, 220, 280, 22), Kind::label, u"Mouse"},
    {u"BUTTON_NONEMOUSE", At(20, 246, 88, 28), Kind::mode, u"Buttons"},
    {u"BUTTON_ABRMOUSE", At(114, 246, 90, 28), Kind::mode, u"Absolute"},
    {u"BUTTON_ROTOMOUSE", At(210, 246, 90, 28), Kind::mode, u"Relative"},
    {u"TEXT_DELAY", At(20, 284, 280, 22), Kind::label, u"Pauses"},
    {u"BUTTON_RECOEDDELAY", At(20, 310, 88, 28), Kind::mode, u"Recorded"},
    {u"BUTTON_DELAYTO", At(114, 310, 90, 28), Kind::mode, u"Fixed (ms)"},
    {u"BUTTON_NONEDELAY", At(210, 310, 90, 28), Kind::mode, u"None"},
    {u"EDIT_DELAYTIMES", At(20, 344, 70, 26), Kind::field, u""},
    {u"BUTTON_START_BEFORE", At(20, 384, 136, 28), Kind::mode, u"Insert before"},
    {u"BUTTON_START_AFTER", At(164, 384, 136, 28), Kind::mode, u"Insert after"},
    {u"BUTTON_RECOED", macro_layout::kRecord, Kind::record, u"Record"},
    {u"TEXT_STEPS", At(320, 92, 240, 22), Kind::label, u"Steps"},
    {u"MACRO_DISPLAY", At(320, 118, 300, 258), Kind::list, u""},
    {u"BUTTON_INSERTDELAY", At(320, 386, 96, 28), Kind::secondary, u"Add pause"},
    {u"BUTTON_DELETE", At(422, 386, 96, 28), Kind::secondary, u"Delete"},
    {u"BUTTON_DEL_ALL", At(524, 386, 96, 28), Kind::secondary, u"Delete all"},
    {u"BUTTON_CANCEL", At(432, 428, 90, 30), Kind::secondary, u"Cancel"},
    {u"BUTTON_OK", At(530, 428, 90, 30), Kind::primary, u"OK"},
};

struct WindowArt {
    std::u16string_view section;
    std::u16string_view file_prefix;
    platform::Size size;
    std::span<const Control> controls;
    bool title_bar;
};

// The table is indexed by the enum's value, so its rows must stay in the order library,
// group_dialog, editor.
const WindowArt& ArtOf(MacroWindow window) {
    static const WindowArt kArt[] = {
        {u"MACRO_MANAGEMENT_DLG", u"macrolib", macro_layout::kLibrarySize, kLibrary, false},
        {u"CREATE_GROUP_DLG", u"macrogroup", macro_layout::kGroupDialogSize, kGroupDialog, true},
        {u"MACRO_DLG", u"macroedit", macro_layout::kEditorSize, kEditor, true},
    };
    return kArt[static_cast<int>(window)];
}

// The dot's centre is 20 pixels in from the left and halfway down. For kRecord, at 20, 426 and 140
// by 32, it sits at x 40, y 442 with radius 6.
void DrawRecordDot(Bitmap& picture, const Rect& rect, Color color) {
    fill_circle(picture, rect.left + 20, (rect.top + rect.bottom) / 2.0, 6, color);
}

// Only these kinds take the disabled look; the other kinds are drawn as they are in any other
// state.
bool IsButton(Kind kind) {
    return kind == Kind::primary || kind == Kind::secondary || kind == Kind::mode ||
           kind == Kind::record;
}

// A disabled button: a flat surface with a quiet outline, so it never looks chosen.
void DrawDisabled(Bitmap& picture, const Control& control) {
    fill_round_rect(picture, control.rect, 6, palette::kSurfaceDown);
    stroke_round_rect(picture, control.rect, 6, 1, palette::kDisabled);
    if (control.kind == Kind::record) {
        DrawRecordDot(picture, control.rect, palette::kDisabled);
    }
}

// Disabled buttons return before the switch, so the switch never sees the disabled state for a
// button kind.
void DrawControl(Bitmap& picture, const Control& control, ArtState state) {
    const Rect& r = control.rect;
    if (state == ArtState::disabled && IsButton(control.kind)) {
        DrawDisabled(picture, control);
        return;
    }
    switch (control.kind) {
    case Kind::primary:
        draw_button(picture, r, ButtonRole::primary, state);
        return;
    case Kind::secondary:
        draw_button(picture, r, ButtonRole::secondary, state);
        return;
    case Kind::mode:
        // The down picture is also the chosen mode's look: filled with the accent.
        if (state == ArtState::down) {
            fill_round_rect(picture, r, 6, palette::kAccentDown);
            return;
        }
        draw_button(picture, r, ButtonRole::secondary, state);
        return;
    case Kind::record:
        draw_button(picture, r, ButtonRole::secondary, state);
        // The red dot is drawn over the button in normal, over and down alike.
        DrawRecordDot(picture, r, rgb(0xD9, 0x3F, 0x3F));
        return;
    case Kind::field:
    case Kind::list:
        Canvas(picture).fill(r, palette::kSurfaceDown);
        Canvas(picture).frame(r, palette::kOutline);
        return;
    case Kind::icon:
        // The outline lies 2 pixels outside the control's rectangle on every side.
        stroke_round_rect(picture, r.inflated(2, 2), 4, 1, palette::kOutline);
        return;
    case Kind::label:
        return;
    }
}

// The title bar is 36 pixels tall, with a 2-pixel accent line at the top and a border line on its
// last row. The outer frame is drawn last, so it stays on top of the bar.
void DrawFrame(Bitmap& picture, bool title_bar) {
    Canvas canvas(picture);
    canvas.fill(picture.bounds(), palette::kWindow);
    if (title_bar) {
        canvas.fill({0, 0, picture.width(), 36}, palette::kTitleBar);
        canvas.fill({0, 0, picture.width(), 2}, palette::kAccent);
        canvas.fill({0, 35, picture.width(), 36}, palette::kBorder);
    }
    canvas.frame(picture.bounds(), palette::kBorder);
}

// The step list's row pictures, 16 x 16: a movement (a cross of arrows), a pause (a clock), a
// key (a key cap), a mouse button (a mouse), and a press (down) or release (up) mark.
Bitmap DrawRowPicture(int number) {
    Bitmap picture(16, 16);
    const Color ink = palette::kText;
    // 4015 has no case and falls to default, the orange upward triangle. Every other number that
    // WriteMacroArt writes has its own case.
    switch (number) {
    case 4007:
        // Four triangles point outward from the centre, one toward each edge.
        fill_triangle(picture, {8, 0, 4, 5, 12, 5}, ink);
        fill_triangle(picture, {8, 16, 4, 11, 12, 11}, ink);
        fill_triangle(picture, {0, 8, 5, 4, 5, 12}, ink);
        fill_triangle(picture, {16, 8, 11, 4, 11, 12}, ink);
        break;
    case 4008:
        // A ring with a vertical bar rising to the centre and a horizontal bar running right from
        // it.
        stroke_circle(picture, 8, 8, 7, 1.5, palette::kMutedText);
        Canvas(picture).fill({7, 3, 9, 9}, palette::kMutedText);
        Canvas(picture).fill({7, 7, 12, 9}, palette::kMutedText);
        break;
    case 4009:
        stroke_round_rect(picture, {1, 2, 15, 14}, 3, 1, ink);
        Canvas(picture).fill({4, 10, 12, 11}, palette::kAccent);
        break;
    case 4011:
        stroke_round_rect(picture, {3, 1, 13, 15}, 5, 1, ink);
        Canvas(picture).fill({8, 2, 9, 7}, ink);
        break;
    case 4014:
        fill_triangle(picture, {8, 13, 3, 5, 13, 5}, palette::kAccent);
        break;
    default:
        fill_triangle(picture, {8, 3, 3, 11, 13, 11}, rgb(0xE0, 0x9A, 0x3A));
        break;
    }
    return picture;
}

// The default macro picture: a rounded tile with a play mark over a row of small steps.
Bitmap DrawDefaultMacroPicture() {
    Bitmap picture(48, 48);
    fill_round_rect(picture, {2, 2, 46, 46}, 9, palette::kSurface);
    stroke_round_rect(picture, {2, 2, 46, 46}, 9, 1, palette::kAccent);
    // The play mark points right, with its tip at x 33. The four steps below it start every 8
    // pixels from x 10.
    fill_triangle(picture, {18, 12, 18, 30, 33, 21}, palette::kAccent);
    for (int step = 0; step < 4; ++step) {
        fill_round_rect(picture, Rect::from_xywh(10 + step * 8, 35, 6, 4), 1, palette::kMutedText);
    }
    return picture;
}

Bitmap DrawRecordShine() {
    // Sized as kRecord so the picture covers the record button exactly. The dot keeps the button's
    // 20-pixel offset, with radius 7 instead of 6.
    Bitmap picture(macro_layout::kRecord.size());
    const Rect bounds = picture.bounds();
    fill_round_rect(picture, bounds, 6, rgb(0x5A, 0x1E, 0x22));
    stroke_round_rect(picture, bounds, 6, 2, rgb(0xF0, 0x55, 0x55));
    fill_circle(picture, 20, bounds.height() / 2.0, 7, rgb(0xFF, 0x60, 0x60));
    return picture;
}

// A failed save still adds its skin entry and does not stop the remaining states.
bool WriteWindow(MacroWindow window, std::u16string_view skins_folder, DescriptionFile& skins,
                 DescriptionFile& buttons, DescriptionFile& strings) {
    const WindowArt& art = ArtOf(window);
    bool ok = true;
    for (const StatePicture& state : kStatePictures) {
        const auto file = platform::format(u"%s_%s.png", art.file_prefix, state.suffix);
        ok = platform::save_png(DrawMacroWindow(window, state.state), join(skins_folder, file)) &&
             ok;
        skins.add(art.section, state.item, file);
    }
    for (const Control& control : art.controls) {
        // Every control gets a layout entry, labels and lists included. Only controls with a
        // caption get a strings entry, so LIST_MACRO and BUTTON_SELECT have none.
        buttons.add(art.section, control.item, ButtonLayout(control.item, control.rect));
        if (!control.caption.empty()) {
            strings.add(art.section, control.item, control.caption);
        }
    }
    return ok;
}

} // namespace

// Controls are drawn in table order after the frame, so a later control paints over an earlier one
// wherever they overlap.
Bitmap DrawMacroWindow(MacroWindow window, ArtState state) {
    const WindowArt& art = ArtOf(window);
    Bitmap picture(art.size);
    DrawFrame(picture, art.title_bar);
    for (const Control& control : art.controls) {
        DrawControl(picture, control, state);
    }
    return picture;
}

bool WriteMacroArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                   DescriptionFile& buttons, DescriptionFile& strings) {
    const std::u16string folder = join(plugin_folder, u"Skins");
    // If the res folder cannot be created, && skips the res_region call, but every write below is
    // still attempted.
    bool ok = platform::path::create_folders(join(folder, u"res")) &&
              platform::path::create_folders(join(folder, u"res_region"));
    // Each window's result is kept in ok, and all three windows are always written.
    for (const MacroWindow window :
         {MacroWindow::library, MacroWindow::group_dialog, MacroWindow::editor}) {
        ok = WriteWindow(window, folder, skins, buttons, strings) && ok;
    }
    // Each number becomes its file name, for example res/4007.bmp.
    for (const int number : {4007, 4008, 4009, 4011, 4014, 4015}) {
        const auto file = platform::format(u"res/%d.bmp", number);
        ok = platform::save_png(DrawRowPicture(number), join(folder, file)) && ok;
    }
    const Bitmap macro = DrawDefaultMacroPicture();
    // The same default macro picture is saved under both res_region and res.
    ok = platform::save_png(macro, join(folder, u"res_region/93-1.bmp")) && ok;
    ok = platform::save_png(macro, join(folder, u"res/93-1.bmp")) && ok;
    // The record picture is written last and is always attempted. The result is false if any
    // folder or file step failed.
    return platform::save_png(DrawRecordShine(), join(folder, u"RecordShine.jpg")) && ok;
}

} // namespace skingen
