/*
 * Writes the skin files of three programs: the hub, the plug-in, and the tray files of the
 * programs folder. WriteProgram is the shared path. It creates the warning folder, draws the
 * warning pictures, and lets an optional extra step add the program's own windows. It then adds
 * the warning layouts and strings and saves the three descriptions last, so they contain every
 * item the earlier steps added. A Writer collects success across many saves without stopping at
 * the first failure, and one Documents is passed by reference through every step.
 */
#include "tools/skingen/Stage.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/ControlArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/FunctionPanelArt.h"
#include "tools/skingen/HubArt.h"
#include "tools/skingen/KeyboardArt.h"
#include "tools/skingen/LaunchArt.h"
#include "tools/skingen/MacroArt.h"
#include "tools/skingen/PageArt.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ProfileArt.h"
#include "tools/skingen/SingleKeyArt.h"
#include "tools/skingen/StatePictures.h"
#include "tools/skingen/TabArt.h"
#include "tools/skingen/TrayArt.h"
#include "tools/skingen/WarningTexts.h"
#include "ui/skin/NoticeLayout.h"
#include "ui/skin/WarningLayout.h"

#include <span>

namespace skingen {
namespace {

using platform::path::join;

// Where the title sits: narrower than the title bar, so the bar around it still drags the dialog.
constexpr platform::Rect kTitleLabel{90, 2, 290, 34};

// The save runs before && in each method, so every later picture and file is still written after a
// failure, and ok stays false once any save fails.
struct Writer {
    bool ok = true;
    void picture(const platform::Bitmap& bitmap, std::u16string_view path) {
        ok = platform::save_png(bitmap, path) && ok;
    }
    void file(const DescriptionFile& description, std::u16string_view path) {
        ok = description.save(path) && ok;
    }
};

// The OK items of all three variants share the first button's place and the Cancel items the
// second's. The title is placed like a button, on the narrower label rectangle.
void AddWarningLayouts(DescriptionFile& buttons) {
    using namespace warning_layout;
    const std::pair<std::u16string_view, platform::Rect> items[] = {
        {u"BUTTON_OK", kFirstButton},   {u"BUTTON_CANCEL", kSecondButton},
        {u"BUTTON_OK_2", kFirstButton}, {u"BUTTON_CANCEL_2", kSecondButton},
        {u"BUTTON_OK_3", kFirstButton}, {kWarningTitleItem, kTitleLabel},
    };
    for (const auto& [item, rect] : items) {
        buttons.add(kWarningButtonSection, item, ButtonLayout(item, rect));
    }
}

void AddGlobalStrings(DescriptionFile& strings) {
    // Every strings description written here starts with these global items, taking its font and
    // size from the palette.
    strings.add(u"GLOBAL", u"LANG", u"US");
    strings.add(u"GLOBAL", u"FONT", palette::kFontFace);
    strings.add(u"GLOBAL", u"SIZE", platform::format(u"%d", palette::kFontSize));
}

void AddTrayStrings(DescriptionFile& strings) {
    using namespace notice_layout;
    // Each notice item named by the layout header gets its English text; the "%d" in the mode text
    // is stored as written.
    const std::pair<std::u16string_view, std::u16string_view> texts[] = {
        {kModeText, u"Mode %d"},
        {kConnectedText, u"Keyboard connected"},
        {kDisconnectedText, u"Keyboard disconnected"},
        {kOpenHubText, u"Open DeviceHub"},
        {kQuitText, u"Quit"},
        {kHubFailedText, u"DeviceHub did not start"},
        {kHubFailedDetailText, u"Install the Halvra suite again to repair it."},
    };
    for (const auto& [item, text] : texts) {
        strings.add(kStringsSection, item, text);
    }
}

void AddStrings(DescriptionFile& strings) {
    AddGlobalStrings(strings);
    // The second variant reads Yes and No. These items match the layouts that AddWarningLayouts
    // adds.
    const std::pair<std::u16string_view, std::u16string_view> captions[] = {
        {u"BUTTON_OK", u"OK"},       {u"BUTTON_CANCEL", u"Cancel"}, {u"BUTTON_OK_2", u"Yes"},
        {u"BUTTON_CANCEL_2", u"No"}, {u"BUTTON_OK_3", u"OK"},       {kWarningTitleItem, u"Warning"},
    };
    for (const auto& [item, caption] : captions) {
        strings.add(kWarningButtonSection, item, caption);
    }
}

// The three pictures of every kind into the folder, named in the skin description.
void WriteWarnings(Writer& writer, std::span<const WarningMessage> messages,
                   std::u16string_view folder, DescriptionFile& skins) {
    struct State {
        ArtState art;
        std::u16string_view item;
        std::u16string_view suffix;
    };
    // Only three states are drawn: warning pictures get no disabled face, unlike kStatePictures.
    const State states[] = {{ArtState::normal, u"MAIN_NORMAL", u"normal"},
                            {ArtState::over, u"MAIN_OVER", u"over"},
                            {ArtState::down, u"MAIN_DOWN", u"down"}};
    for (const auto& message : messages) {
        for (const auto& [state, item, suffix] : states) {
            // For message kind 2 in the down state this gives "warn2_down.png". The file goes into
            // the warning folder, while the description stores only the bare name.
            const std::u16string name = platform::format(u"warn%d_%s.png", message.kind, suffix);
            writer.picture(DrawWarning(message, state), join(folder, name));
            // Each kind has its own section, so the same three items repeat for every message.
            skins.add(WarningSection(message.kind), item, name);
        }
    }
}

void WriteControlPictures(Writer& writer, std::u16string_view skins_folder) {
    // These pictures go straight into the folder under fixed names, with no description items.
    writer.picture(DrawScrollBarGrid(), join(skins_folder, u"ScrollBar.png"));
    writer.picture(DrawSliderThumb(false), join(skins_folder, u"arrow_normal2.png"));
    writer.picture(DrawSliderThumb(true), join(skins_folder, u"arrow_down2.png"));
    // The menu asks for these names; the picture loader tells PNG data by its signature.
    writer.picture(DrawMenuEntry(ArtState::normal), join(skins_folder, u"menu_normal.jpg"));
    writer.picture(DrawMenuEntry(ArtState::over), join(skins_folder, u"menu_over.jpg"));
    writer.picture(DrawMenuEntry(ArtState::down), join(skins_folder, u"menu_down.jpg"));
}

// The three description files of a program being written.
struct Documents {
    DescriptionFile skins{u"SKINS"};
    DescriptionFile buttons{u"BUTTONS"};
    DescriptionFile strings{u"STRINGS"};
};

// The hub window's outline and surface in "skins/", named in "BASE", and its debug switches off.
void WriteHubWindow(Writer& writer, std::u16string_view folder, Documents& documents) {
    DescriptionFile& skins = documents.skins;
    const std::u16string skins_folder = join(folder, u"skins");
    // Without the folder, nothing is drawn and no BASE item is added. The failure is carried in
    // writer.ok, and the caller still saves the description files.
    if (!platform::path::create_folders(skins_folder)) {
        writer.ok = false;
        return;
    }
    writer.picture(DrawHubMask(), join(skins_folder, u"hub_mask.png"));
    skins.add(u"BASE", u"BK_MASK", u"hub_mask.png");
    writer.picture(DrawHubIcon(), join(skins_folder, u"hub_icon.png"));
    struct Surface {
        std::u16string_view item;
        std::u16string_view name;
        ArtState state;
    };
    const Surface surfaces[] = {{u"BK_NORMAL", u"hub_normal.png", ArtState::normal},
                                {u"BK_OVER", u"hub_over.png", ArtState::over},
                                {u"BK_DOWN", u"hub_down.png", ArtState::down}};
    for (const Surface& surface : surfaces) {
        writer.picture(DrawHubBackground(surface.state), join(skins_folder, surface.name));
        // Item and file stay paired; for example, BK_OVER names hub_over.png.
        skins.add(u"BASE", surface.item, surface.name);
    }
    documents.buttons.add(u"BASE", u"BUTTON_CLOSE",
                          ButtonLayout(u"BUTTON_CLOSE", hub_layout::kCloseButton));
    skins.add(u"BASE", u"ICON", u"hub_icon.png");
    // Debug is switched off, with an empty debug name.
    skins.add(u"DEBUG", u"DEBUG", u"0");
    skins.add(u"DEBUG", u"DEBUG_NAME", u"");
}

// The main page's pictures in "Skins/", its section "MAIN" in all three documents, the web
// address and the default profile picture.
void WriteMainPage(Writer& writer, std::u16string_view folder, Documents& documents) {
    const std::u16string skins_folder = join(folder, u"Skins");
    // Later pictures go into both Skins/ and this subfolder beneath it, so one creation check
    // covers both paths before anything is drawn.
    const std::u16string profile_folder = join(skins_folder, u"Profie_Image");
    if (!platform::path::create_folders(profile_folder)) {
        writer.ok = false;
        return;
    }
    const std::pair<std::u16string_view, platform::Bitmap> pictures[] = {
        {u"MAIN_MASK", DrawPageMask()},
        {u"MAIN_NORMAL", DrawPage(ArtState::normal)},
        {u"MAIN_OVER", DrawPage(ArtState::over)},
        {u"MAIN_DOWN", DrawPage(ArtState::down)},
        {u"MAIN_DISABLE", DrawPage(ArtState::disabled)},
    };
    for (const auto& [item, picture] : pictures) {
        // substr(5) drops the "MAIN_" prefix, so "MAIN_DISABLE" becomes "main_DISABLE.png" and
        // "MAIN_MASK" becomes "main_MASK.png".
        const std::u16string name = platform::format(u"main_%s.png", item.substr(5));
        writer.picture(picture, join(skins_folder, name));
        documents.skins.add(u"MAIN", item, name);
    }
    writer.picture(DrawDefaultProfilePicture(), join(profile_folder, u"Link picture-1.jpg"));
    for (const PageButton& button : PageButtons()) {
        const std::u16string_view flag = button.toggle ? u"TRUE" : u"FALSE";
        const platform::Rect& r = button.rect;
        // This is ButtonLayout's format, but the last field carries the button's own toggle flag,
        // TRUE or FALSE, instead of a fixed FALSE.
        documents.buttons.add(u"MAIN", button.item,
                              platform::format(u"%s,%d,%d,%d,%d,,%s", button.item, r.left, r.top,
                                               r.width(), r.height(), flag));
        documents.strings.add(u"MAIN", button.item, button.caption);
    }
    const platform::Rect& picture = page_layout::kProfilePicture;
    // Unlike the buttons, the profile picture is written as corners (left, top, right, bottom)
    // with no item name.
    documents.buttons.add(
        u"MAIN", u"PROFILE_ICON",
        platform::format(u"%d,%d,%d,%d", picture.left, picture.top, picture.right, picture.bottom));
    documents.strings.add(u"LINK", u"LINK_ICON", u"https://halvra.example.com/support");
}

std::u16string TabItemText(const TabItem& item) {
    const platform::Rect& r = item.rect;
    // For a rect {10, 20, 110, 50}, a rect item returns "10,20,110,50", while any other look
    // returns "<item>,10,20,100,30,,FALSE" with width and height.
    if (item.look == TabItemLook::rect) {
        return platform::format(u"%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    }
    return ButtonLayout(item.item, r);
}

// A tab's three state pictures in "Skins/", its section in all three documents.
void WriteTab(Writer& writer, std::u16string_view skins_folder, const TabArt& art,
              Documents& documents) {
    const std::pair<ArtState, std::u16string_view> states[] = {
        {ArtState::normal, u"NORMAL"}, {ArtState::over, u"OVER"}, {ArtState::down, u"DOWN"}};
    for (const auto& [state, suffix] : states) {
        // For prefix p, the pressed picture is named "p_DOWN.png".
        const std::u16string name = platform::format(u"%s_%s.png", art.file_prefix, suffix);
        writer.picture(art.draw(state), join(skins_folder, name));
        // The items are MAIN_NORMAL, MAIN_OVER and MAIN_DOWN, each in the tab's own section.
        documents.skins.add(art.section, platform::format(u"MAIN_%s", suffix), name);
    }
    for (const TabItem& item : art.items) {
        documents.buttons.add(art.section, item.item, TabItemText(item));
        // Items without a caption get no strings entry.
        if (!item.caption.empty()) {
            documents.strings.add(art.section, item.item, item.caption);
        }
    }
}

// The plug-in's own windows: the main page with its tabs, the profile manager, the profile
// editor and the single-key dialog, and "table.xml" of the key names.
void WritePluginPages(Writer& writer, std::u16string_view folder, Documents& documents) {
    WriteMainPage(writer, folder, documents);
    // Both tabs write into the same Skins/ folder that WriteMainPage created.
    for (const TabArt* art : {&PerformanceTabArt(), &LightTabArt()}) {
        WriteTab(writer, join(folder, u"Skins"), *art, documents);
    }
    // The call comes before &&, so this step runs even after an earlier failure, and its own
    // failure is kept.
    writer.ok =
        WriteProfileArt(folder, documents.skins, documents.buttons, documents.strings) && writer.ok;
    for (const auto& [name, picture] : SingleKeyPictures()) {
        // The single-key pictures land directly in Skins/, under the names that AddSingleKeyItems
        // records next.
        writer.picture(picture, join(join(folder, u"Skins"), name));
    }
    AddSingleKeyItems(documents.skins, documents.buttons, documents.strings);
    // Each of these adds to the same three documents. They share one signature so one loop can
    // call them, and each result is folded into writer.ok the same way.
    for (auto write :
         {WriteKeyAssignmentArt, WriteFunctionPanelArt, WriteLaunchArt, WriteMacroArt}) {
        writer.ok =
            write(folder, documents.skins, documents.buttons, documents.strings) && writer.ok;
    }
    // table.xml is its own description, saved at once rather than kept with the three documents.
    writer.file(KeyNamesFile(), join(folder, u"table.xml"));
}

using ExtraArt = void (*)(Writer&, std::u16string_view, Documents&);

bool WriteProgram(std::u16string_view folder, std::u16string_view warn_folder,
                  std::span<const WarningMessage> messages, std::u16string_view skins_name,
                  std::u16string_view buttons_name, ExtraArt extra = nullptr) {
    // warn_folder may be a subpath such as "Skins/Warn". If it cannot be created, the function
    // fails before writing anything.
    const std::u16string warn_path = join(folder, warn_folder);
    if (!platform::path::create_folders(warn_path)) {
        return false;
    }
    Writer writer;
    Documents documents;
    // Warnings come before the extra step, and layouts and strings after it. The saves come last,
    // so items from every step reach the files.
    WriteWarnings(writer, messages, warn_path, documents.skins);
    if (extra) {
        extra(writer, folder, documents);
    }
    AddWarningLayouts(documents.buttons);
    AddStrings(documents.strings);
    writer.file(documents.skins, join(folder, skins_name));
    writer.file(documents.buttons, join(folder, buttons_name));
    writer.file(documents.strings, join(folder, u"Strings.xml"));
    return writer.ok;
}

} // namespace

bool WriteProgramFiles(std::u16string_view folder) {
    // The tray files use their own Writer and a strings description holding only global and tray
    // items, with no warning items.
    const std::u16string pictures = join(folder, notice_layout::kPictureFolder);
    if (!platform::path::create_folders(pictures)) {
        return false;
    }
    Writer writer;
    writer.picture(DrawTrayIcon(48), join(pictures, notice_layout::kIconPicture));
    writer.picture(DrawNoticeCard(), join(pictures, notice_layout::kNoticePicture));
    writer.picture(DrawSwatch(), join(pictures, notice_layout::kSwatchPicture));
    DescriptionFile strings(u"STRINGS");
    AddGlobalStrings(strings);
    AddTrayStrings(strings);
    writer.file(strings, join(folder, u"Strings.xml"));
    return writer.ok;
}

bool WriteHubSkins(std::u16string_view folder) {
    // For the hub, warnings go under FrameSkins/Warn and WriteHubWindow is the extra step.
    return WriteProgram(folder, u"FrameSkins/Warn", HubWarnings(), u"FrameSkins.xml",
                        u"FrameButtons.xml", WriteHubWindow);
}

bool WritePluginSkins(std::u16string_view folder) {
    // If the program's files fail, the control pictures are not attempted.
    if (!WriteProgram(folder, u"Skins/Warn", PluginWarnings(), u"Skins.xml", u"Buttons.xml",
                      WritePluginPages)) {
        return false;
    }
    // This is a fresh Writer, so once WriteProgram has succeeded, the returned value reflects only
    // the control pictures.
    Writer writer;
    WriteControlPictures(writer, join(folder, u"Skins"));
    return writer.ok;
}

} // namespace skingen
