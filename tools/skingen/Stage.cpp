#include "tools/skingen/Stage.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/ControlArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/HubArt.h"
#include "tools/skingen/Palette.h"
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

struct Writer {
    bool ok = true;
    void picture(const platform::Bitmap& bitmap, std::u16string_view path) {
        ok = platform::save_png(bitmap, path) && ok;
    }
    void file(const DescriptionFile& description, std::u16string_view path) {
        ok = description.save(path) && ok;
    }
};

std::u16string Layout(std::u16string_view label, const platform::Rect& rect) {
    return platform::format(u"%s,%d,%d,%d,%d,,FALSE", label, rect.left, rect.top, rect.width(),
                            rect.height());
}

void AddWarningLayouts(DescriptionFile& buttons) {
    using namespace warning_layout;
    const std::pair<std::u16string_view, platform::Rect> items[] = {
        {u"BUTTON_OK", kFirstButton},   {u"BUTTON_CANCEL", kSecondButton},
        {u"BUTTON_OK_2", kFirstButton}, {u"BUTTON_CANCEL_2", kSecondButton},
        {u"BUTTON_OK_3", kFirstButton}, {kWarningTitleItem, kTitleLabel},
    };
    for (const auto& [item, rect] : items) {
        buttons.add(kWarningButtonSection, item, Layout(item, rect));
    }
}

void AddGlobalStrings(DescriptionFile& strings) {
    strings.add(u"GLOBAL", u"LANG", u"US");
    strings.add(u"GLOBAL", u"FONT", palette::kFontFace);
    strings.add(u"GLOBAL", u"SIZE", platform::format(u"%d", palette::kFontSize));
}

void AddTrayStrings(DescriptionFile& strings) {
    using namespace notice_layout;
    const std::pair<std::u16string_view, std::u16string_view> texts[] = {
        {kModeText, u"Mode %d"},
        {kConnectedText, u"Keyboard connected"},
        {kDisconnectedText, u"Keyboard disconnected"},
        {kOpenHubText, u"Open DeviceHub"},
        {kQuitText, u"Quit"},
    };
    for (const auto& [item, text] : texts) {
        strings.add(kStringsSection, item, text);
    }
}

void AddStrings(DescriptionFile& strings) {
    AddGlobalStrings(strings);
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
    const State states[] = {{ArtState::normal, u"MAIN_NORMAL", u"normal"},
                            {ArtState::over, u"MAIN_OVER", u"over"},
                            {ArtState::down, u"MAIN_DOWN", u"down"}};
    for (const auto& message : messages) {
        for (const auto& [state, item, suffix] : states) {
            const std::u16string name = platform::format(u"warn%d_%s.png", message.kind, suffix);
            writer.picture(DrawWarning(message, state), join(folder, name));
            skins.add(WarningSection(message.kind), item, name);
        }
    }
}

void WriteControlPictures(Writer& writer, std::u16string_view skins_folder) {
    writer.picture(DrawScrollBarGrid(), join(skins_folder, u"ScrollBar.png"));
    writer.picture(DrawSliderThumb(false), join(skins_folder, u"arrow_normal2.png"));
    writer.picture(DrawSliderThumb(true), join(skins_folder, u"arrow_down2.png"));
    // The menu asks for these names; the picture loader tells PNG data by its signature.
    writer.picture(DrawMenuEntry(ArtState::normal), join(skins_folder, u"menu_normal.jpg"));
    writer.picture(DrawMenuEntry(ArtState::over), join(skins_folder, u"menu_over.jpg"));
    writer.picture(DrawMenuEntry(ArtState::down), join(skins_folder, u"menu_down.jpg"));
}

// The hub window's outline and surface in "skins/", named in "BASE", and its debug switches off.
void WriteHubWindow(Writer& writer, std::u16string_view folder, DescriptionFile& skins) {
    const std::u16string skins_folder = join(folder, u"skins");
    if (!platform::path::create_folders(skins_folder)) {
        writer.ok = false;
        return;
    }
    writer.picture(DrawHubMask(), join(skins_folder, u"hub_mask.png"));
    writer.picture(DrawHubBackground(), join(skins_folder, u"hub_normal.png"));
    skins.add(u"BASE", u"BK_MASK", u"hub_mask.png");
    writer.picture(DrawHubIcon(), join(skins_folder, u"hub_icon.png"));
    skins.add(u"BASE", u"BK_NORMAL", u"hub_normal.png");
    skins.add(u"BASE", u"ICON", u"hub_icon.png");
    skins.add(u"DEBUG", u"DEBUG", u"0");
    skins.add(u"DEBUG", u"DEBUG_NAME", u"");
}

using ExtraArt = void (*)(Writer&, std::u16string_view, DescriptionFile&);

bool WriteProgram(std::u16string_view folder, std::u16string_view warn_folder,
                  std::span<const WarningMessage> messages, std::u16string_view skins_name,
                  std::u16string_view buttons_name, ExtraArt extra = nullptr) {
    const std::u16string warn_path = join(folder, warn_folder);
    if (!platform::path::create_folders(warn_path)) {
        return false;
    }
    Writer writer;
    DescriptionFile skins(u"SKINS");
    DescriptionFile buttons(u"BUTTONS");
    DescriptionFile strings(u"STRINGS");
    WriteWarnings(writer, messages, warn_path, skins);
    if (extra) {
        extra(writer, folder, skins);
    }
    AddWarningLayouts(buttons);
    AddStrings(strings);
    writer.file(skins, join(folder, skins_name));
    writer.file(buttons, join(folder, buttons_name));
    writer.file(strings, join(folder, u"Strings.xml"));
    return writer.ok;
}

} // namespace

bool WriteProgramFiles(std::u16string_view folder) {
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
    return WriteProgram(folder, u"FrameSkins/Warn", HubWarnings(), u"FrameSkins.xml",
                        u"FrameButtons.xml", WriteHubWindow);
}

bool WritePluginSkins(std::u16string_view folder) {
    if (!WriteProgram(folder, u"Skins/Warn", PluginWarnings(), u"Skins.xml", u"Buttons.xml")) {
        return false;
    }
    Writer writer;
    WriteControlPictures(writer, join(folder, u"Skins"));
    return writer.ok;
}

} // namespace skingen
