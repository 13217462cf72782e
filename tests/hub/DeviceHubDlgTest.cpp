/*
 * Tests CDeviceHubDlg against a sandboxed registry and per-user folder (HubSandbox), a program
 * folder holding the skins that skingen generates, and a headless 1920 x 1080 display that takes
 * screenshots and fakes clicks and keys. Each test registers devices and plug-in folders, creates
 * a hub, then drives it by posting suite messages and pumping the message loop. The tests cover
 * the hub's window shape and size, the device it starts at, moving between devices, the warning
 * when there is nothing to show, closing on unplug, and libraries that cannot be loaded.
 */
#include "hub/DeviceHubDlg.h"

#include "HubSandbox.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "suite/Messages.h"
#include "tests/plugin/DialogScript.h"
#include "tools/skingen/HubArt.h"
#include "tools/skingen/Stage.h"
#include "ui/skin/WarningLayout.h"

#include <cstring>
#include <elf.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <utility>

namespace {

namespace msg = platform::msg;
namespace fs = std::filesystem;
using platform::Rect;

// Where the test page plug-ins lie: "page/" shows a 1000 x 640 page, "small_page/" 800 x 500.
std::u16string PageFolder(const char* variant) {
    // HUB_TEST_PLUGINS is joined to the variant with no separator, so it has to end in one. The
    // folder comes back without a trailing separator, while BaseFolder adds one (compare the "/"
    // appended in the expectations below).
    return platform::path::from_native(std::string(HUB_TEST_PLUGINS) + variant);
}

// Presses Enter on the warning dialog from inside its modal loop, and tells whether one came.
// Armed after whatever brings the dialog up was queued.
class WarningAnswer : public platform::Window {
public:
    WarningAnswer() { create(nullptr, u"answer", {}, false); }
    // The user message is handled once, in queue order. If the warning is not up by then, no Enter
    // is sent and seen stays false.
    void Arm() { post(msg::user); }
    bool seen = false;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        // Looked up on every message, so the window finds the warning only while it exists, that
        // is, from inside its modal loop.
        const platform::WindowHandle warning = platform::desktop::find_window(kWarningWindowTitle);
        if (message == msg::user && warning) {
            seen = true;
            platform::desktop::post(warning, msg::key_down, platform::vk::enter);
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// The hub's program folder with the generated skins, and a registry of devices.
class DeviceHub : public testing::Test, public HubSandbox {
protected:
    DeviceHub() {
        // Every test gets a fresh program folder inside its own temporary folder, with generated
        // skins that EditSkin may change.
        program_ = folder().folder16() + u"DeviceHub/";
        skingen::WriteHubSkins(program_);
        // Writes an empty ExitDeviceName, so the hub has no remembered device to start at.
        SetExitDevice(u"");
    }
    void RegisterPlugged(std::u16string_view key_name, const std::u16string& path) {
        Register(key_name, path);
        SetConfigPlug(key_name, 1);
    }
    void EditSkin(const std::string& from, const std::string& to) {
        const std::string file = platform::path::native(program_) + "FrameSkins.xml";
        std::string text = file_bytes(file);
        // Replaces only the first match. A missing `from` gives npos, which makes replace throw
        // std::out_of_range.
        text.replace(text.find(from), from.size(), to);
        put_file(file, text);
    }
    static std::u16string PageTitle(platform::Window& hub) {
        // The page the plug-in creates is the hub's first child. Without a plug-in there is no
        // child, and the title is empty.
        return hub.children().empty() ? u"" : hub.children().front()->title();
    }

    platform::HeadlessDisplay display_;
    std::u16string program_;
};

TEST_F(DeviceHub, ShowsThePluggedDevicesPageInAShapedWindowCentredOnTheScreen) {
    RegisterPlugged(u"MECHANICAL", PageFolder("page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_EQ(hub.title(), u"Halvra Customize Software");
    EXPECT_EQ(platform::desktop::find_window(u"Halvra Customize Software"), hub.handle());
    EXPECT_EQ(hub.BaseFolder(), PageFolder("page") + u"/");
    EXPECT_EQ(PageTitle(hub), u"HALVRA_MECHANICAL_Configuare");
    ASSERT_TRUE(hub.region());
    EXPECT_FALSE(hub.region()->contains({0, 0}));
    // Centred on the headless screen: x = (1920 - 1000) / 2 = 460 and y = (1080 - 640) / 2 = 220.
    EXPECT_EQ(hub.rect(), Rect::from_xywh((1920 - 1000) / 2, (1080 - 640) / 2, 1000, 640));
}

TEST_F(DeviceHub, WithoutAPluginTheHubShowsItsOwnSurface) {
    RegisterPlugged(u"MECHANICAL", PageFolder("missing"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    hub.show(true);
    const platform::Bitmap shown = display_.screenshot(hub);
    // Even with no page loaded, the hub keeps the size of the skin's mask.
    ASSERT_EQ(shown.size(), (platform::Size{1000, 640}));
    // The title band and the window's surface of the generated skin.
    EXPECT_EQ(shown.color_at(500, 20), platform::rgb(0x22, 0x26, 0x2D));
    EXPECT_EQ(shown.color_at(500, 600), platform::rgb(0x1B, 0x1E, 0x24));
    // The mask's transparent corner leaves the pixel at (0, 0) with alpha 0.
    EXPECT_EQ(shown.color_at(0, 0).a, 0) << "outside the rounded corner";
}

TEST_F(DeviceHub, WithoutAMaskTheWindowIsUnshapedAtThePagesSize) {
    // With the mask removed, the hub has no region, and its size follows the page: 800 x 500 from
    // "small_page".
    fs::remove(platform::path::native(program_) + "skins/hub_mask.png");
    RegisterPlugged(u"MECHANICAL", PageFolder("small_page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_FALSE(hub.region());
    EXPECT_EQ(hub.rect().size(), (platform::Size{800, 500}));
}

TEST_F(DeviceHub, DebugModeTakesOnlyTheDebugDevicesPluginFromTheHubsFolder) {
    // DEBUG on with DEBUG_NAME B: the hub starts at B (index 1) and loads the Setting.so copied
    // into its own folder, not the one in B's registered "missing" folder.
    EditSkin("<DEBUG>0</DEBUG>", "<DEBUG>1</DEBUG>");
    EditSkin("<DEBUG_NAME></DEBUG_NAME>", "<DEBUG_NAME>B</DEBUG_NAME>");
    fs::copy_file(platform::path::native(PageFolder("page")) + "/Setting.so",
                  platform::path::native(program_) + "Setting.so");
    RegisterPlugged(u"A", PageFolder("missing"));
    RegisterPlugged(u"B", PageFolder("missing"));
    RegisterPlugged(u"C", PageFolder("small_page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_EQ(hub.Devices().CurrentIndex(), 1);
    EXPECT_EQ(hub.BaseFolder(), program_);
    EXPECT_TRUE(hub.Host().HasLibrary());

    const struct {
        platform::LParam direction;
        const char16_t* key;
        std::u16string base_folder;
    } steps[] = {
        {1, u"C", PageFolder("small_page") + u"/"},
        {-1, u"B", program_}, // the debug device again, from the hub's folder
        {-1, u"A", PageFolder("missing") + u"/"},
    };
    for (const auto& step : steps) {
        hub.post(suite::kMsgSwitchDevice, 0, step.direction);
        platform::pump_messages();
        EXPECT_EQ(hub.Devices().KeyNameAt(hub.Devices().CurrentIndex()), step.key);
        EXPECT_EQ(hub.BaseFolder(), step.base_folder);
    }
    EXPECT_FALSE(hub.Host().HasLibrary()) << "no plug-in in A's folder: the hub stays open";
    EXPECT_TRUE(hub.alive());
}

TEST_F(DeviceHub, WithNothingPluggedTheWarningComesAndTheHubClosesUnseen) {
    // Registered without a configuration Plug, so no device counts as plugged.
    Register(u"MECHANICAL", PageFolder("page"));
    WarningAnswer answer;
    // Armed before Create, because Create brings the warning up itself. The posted message is then
    // handled inside the warning's loop.
    answer.Arm();
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_TRUE(answer.seen);
    // The hub is already gone once the warning is answered, so DoModal has nothing to run and
    // returns -1.
    EXPECT_EQ(hub.DoModal(), -1);
    EXPECT_FALSE(hub.alive());
}

TEST_F(DeviceHub, NoPreviousDeviceMeansTheWarningAndClosing) {
    RegisterPlugged(u"A", PageFolder("page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    WarningAnswer answer;
    hub.post(suite::kMsgSwitchDevice, 0, -1);
    // Armed after the switch is posted, so the switch is handled first and opens the warning. The
    // user message then runs inside the warning's loop.
    answer.Arm();
    platform::pump_messages();
    EXPECT_TRUE(answer.seen);
    EXPECT_FALSE(hub.alive());
}

TEST_F(DeviceHub, ClosesWhenItsDeviceIsUnpluggedButNeverOnEnterOrEscape) {
    RegisterPlugged(u"MECHANICAL", PageFolder("page"));
    SetDevicePlug(u"MECHANICAL", 1);
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    hub.show(true);
    for (const uint32_t key : {platform::vk::enter, platform::vk::escape}) {
        // Sent to the page's window. The hub must ignore both keys, and the check below shows it
        // is still alive after them.
        platform::desktop::post(hub.children().front()->handle(), msg::key_down, key);
    }
    hub.post(suite::kMsgDevicePlug, 0, 1);
    platform::pump_messages();
    EXPECT_TRUE(hub.alive());

    SetDevicePlug(u"MECHANICAL", 0);
    hub.post(suite::kMsgDevicePlug, 0, 0);
    platform::pump_messages();
    EXPECT_FALSE(hub.alive());
}

TEST_F(DeviceHub, TheDeviceShownLastIsTheExitDeviceAndTheNextStartShowsIt) {
    RegisterPlugged(u"A", PageFolder("page"));
    RegisterPlugged(u"B", PageFolder("small_page"));
    {
        // When this first hub is destroyed at the end of the block, B is stored as the exit
        // device. The second hub then starts at index 1.
        CDeviceHubDlg hub;
        ASSERT_TRUE(hub.Create(program_));
        hub.post(suite::kMsgSwitchDevice, 0, 1);
        platform::pump_messages();
        EXPECT_EQ(hub.BaseFolder(), PageFolder("small_page") + u"/");
    }
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_EQ(hub.Devices().CurrentIndex(), 1);
    // The mask sets the size, not B's 800 x 500 page.
    EXPECT_EQ(hub.rect().size(), (platform::Size{1000, 640})) << "the mask's size";
}

// Without a page the hub is a plain window: its close button, Escape, Enter and the desktop's
// close each close it.
TEST_F(DeviceHub, WithoutAPageTheUserClosesTheHubLikeAnyWindow) {
    RegisterPlugged(u"MECHANICAL", PageFolder("missing"));
    const platform::Rect button = skingen::hub_layout::kCloseButton;
    // Each way to close is tried on a fresh hub, labelled with its name for the failure message.
    const std::pair<const char*, std::function<void(CDeviceHubDlg&)>> ways[] = {
        {"close button",
         [&](CDeviceHubDlg& hub) {
             display_.click(hub.screen_rect().top_left() +
                            platform::Point{button.left + button.width() / 2,
                                            button.top + button.height() / 2});
         }},
        {"Escape", [&](CDeviceHubDlg&) { display_.press_key(platform::vk::escape); }},
        {"Enter", [&](CDeviceHubDlg&) { display_.press_key(platform::vk::enter); }},
        {"desktop's close", [](CDeviceHubDlg& hub) { hub.post(msg::close); }},
    };
    for (const auto& [name, close] : ways) {
        CDeviceHubDlg hub;
        ASSERT_TRUE(hub.Create(program_));
        hub.show(true);
        // Activating the hub makes the key presses from the headless display reach it.
        platform::input::activate(hub);
        platform::pump_messages();
        close(hub);
        platform::pump_messages();
        EXPECT_FALSE(hub.alive()) << name;
    }
}

// The close button is drawn on the title band like the settings page's own, red under the
// pointer.
TEST_F(DeviceHub, TheSurfaceWithoutAPageShowsItsCloseButton) {
    RegisterPlugged(u"MECHANICAL", PageFolder("missing"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    hub.show(true);
    platform::input::activate(hub);
    platform::pump_messages();
    const platform::Rect button = skingen::hub_layout::kCloseButton;
    const platform::Point centre{button.left + button.width() / 2,
                                 button.top + button.height() / 2};
    const platform::Bitmap normal = display_.screenshot(hub);
    EXPECT_NE(normal.color_at(centre.x, centre.y), normal.color_at(500, 20)) << "the cross";
    // Two pixels in from the button's left edge, the button shows the title band's colour until
    // the pointer is over it.
    EXPECT_EQ(normal.color_at(button.left + 2, centre.y), normal.color_at(500, 20));
    display_.move_mouse(hub.screen_rect().top_left() + centre);
    platform::pump_messages();
    const platform::Bitmap over = display_.screenshot(hub);
    EXPECT_EQ(over.color_at(button.left + 2, centre.y), platform::rgb(0xC4, 0x2B, 0x1C));
    // Saves the hovered screenshot as an artefact for a person to look at, with no check attached.
    fs::create_directories(HUB_SCREENSHOT_OUT);
    platform::save_png(over, platform::path::from_native(std::string(HUB_SCREENSHOT_OUT) +
                                                         "/hub-without-page.png"));
}

// A plug-in's dialog runs its loop below the plug-in's code: the unplug notice waits until it
// ends, and only then does the hub close and unload the plug-in.
TEST_F(DeviceHub, AnUnplugDuringADialogOfThePageClosesTheHubOnlyAfterTheDialog) {
    RegisterPlugged(u"MECHANICAL", PageFolder("page"));
    SetDevicePlug(u"MECHANICAL", 1);
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    hub.show(true);
    platform::pump_messages();
    platform::Window* page = hub.Page();
    ASSERT_TRUE(page);
    DialogScript script;
    bool page_during_dialog = false;
    script
        .then([&] {
            // The message box runs its own modal loop, so the steps after this one run while that
            // loop is active.
            script.next_in_new_window();
            platform::message_box(page, u"Working");
        })
        .then([&] {
            SetDevicePlug(u"MECHANICAL", 0);
            hub.post(suite::kMsgDevicePlug, 0, 0);
            // Both the unplug notice and the close are posted while the dialog is up. The next
            // step checks that neither has taken effect yet.
            hub.post(msg::close);
        })
        .then([&] {
            page_during_dialog = hub.alive() && hub.Page() == page;
            // Closes the message box, which ends its loop and lets the deferred close take effect.
            platform::input::active_window()->post(msg::close);
        });
    // Capped at 100 turns, so a script that stalls fails the test instead of hanging it.
    for (int turn = 0; turn < 100 && !script.done(); ++turn) {
        platform::pump_messages();
    }
    // One more pass, so the hub handles what the dialog's end released.
    platform::pump_messages();
    EXPECT_TRUE(page_during_dialog);
    EXPECT_FALSE(hub.alive());
}

// The size of the file up to the start of its last loadable segment: a library cut just past
// there is cut inside what the loader maps.
size_t CutInsideLastSegment(const std::string& file) {
    const std::string bytes = file_bytes(file);
    // Reads the file as a 64-bit ELF: the header first, then e_phnum program headers from e_phoff.
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    size_t start = 0;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        // Program headers are visited in order, so the last PT_LOAD with more than one byte of
        // file data wins. The result is its offset + 1, which keeps that segment's first byte and
        // cuts the rest. With no such segment, the result is 0.
        if (segment.p_type == PT_LOAD && segment.p_filesz > 1) {
            start = segment.p_offset + 1;
        }
    }
    return start;
}

// A library cut short (a broken copy, a full disk) or a FIFO in its place: the hub checks the
// file before the loader maps it and shows its own surface instead of ending or waiting.
TEST_F(DeviceHub, ASettingsLibraryThatIsNotAWholeFileShowsTheSurface) {
    const std::string whole = platform::path::native(PageFolder("page")) + "/Setting.so";
    const std::string cut = folder().folder() + "cut/";
    const std::string fifo = folder().folder() + "fifo/";
    fs::create_directories(cut);
    fs::create_directories(fifo);
    put_file(cut + "Setting.so", file_bytes(whole).substr(0, CutInsideLastSegment(whole)));
    // Opening a FIFO for reading blocks until a writer appears, so the hub must not simply open
    // and read this file.
    ASSERT_EQ(::mkfifo((fifo + "Setting.so").c_str(), 0600), 0);
    for (const std::string& plugin_folder : {cut, fifo}) {
        // Cleared on each turn, so the previous turn's hub, which stored MECHANICAL as its exit
        // device, does not affect the next one.
        HubSandbox::SetExitDevice(u"");
        // Register overwrites the Path of the same key, so each turn points MECHANICAL at a
        // different broken folder.
        RegisterPlugged(u"MECHANICAL", platform::path::from_native(plugin_folder));
        CDeviceHubDlg hub;
        ASSERT_TRUE(hub.Create(program_));
        EXPECT_FALSE(hub.Host().HasLibrary()) << plugin_folder;
        // A live close button shows that the hub fell back to its own surface.
        EXPECT_TRUE(hub.CloseButton().alive()) << plugin_folder;
    }
}

} // namespace
