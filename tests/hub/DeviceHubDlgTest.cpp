#include "hub/DeviceHubDlg.h"

#include "HubSandbox.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "suite/Messages.h"
#include "tools/skingen/Stage.h"
#include "ui/skin/WarningLayout.h"

#include <filesystem>
#include <functional>

namespace {

namespace msg = platform::msg;
namespace fs = std::filesystem;
using platform::Rect;

// Where the test page plug-ins lie: "page/" shows a 1000 x 640 page, "small_page/" 800 x 500.
std::u16string PageFolder(const char* variant) {
    return platform::path::from_native(std::string(HUB_TEST_PLUGINS) + variant);
}

// Presses Enter on the warning dialog from inside its modal loop, and tells whether one came.
// Armed after whatever brings the dialog up was queued.
class WarningAnswer : public platform::Window {
public:
    WarningAnswer() { create(nullptr, u"answer", {}, false); }
    void Arm() { post(msg::user); }
    bool seen = false;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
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
        program_ = folder().folder16() + u"DeviceHub/";
        skingen::WriteHubSkins(program_);
        SetExitDevice(u"");
    }
    void RegisterPlugged(std::u16string_view key_name, const std::u16string& path) {
        Register(key_name, path);
        SetConfigPlug(key_name, 1);
    }
    void EditSkin(const std::string& from, const std::string& to) {
        const std::string file = platform::path::native(program_) + "FrameSkins.xml";
        std::string text = file_bytes(file);
        text.replace(text.find(from), from.size(), to);
        put_file(file, text);
    }
    static std::u16string PageTitle(platform::Window& hub) {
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
    EXPECT_EQ(hub.rect(), Rect::from_xywh((1920 - 1000) / 2, (1080 - 640) / 2, 1000, 640));
}

TEST_F(DeviceHub, WithoutAPluginTheHubShowsItsOwnSurface) {
    RegisterPlugged(u"MECHANICAL", PageFolder("missing"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    hub.show(true);
    const platform::Bitmap shown = display_.screenshot(hub);
    ASSERT_EQ(shown.size(), (platform::Size{1000, 640}));
    // The title band and the window's surface of the generated skin.
    EXPECT_EQ(shown.color_at(500, 20), platform::rgb(0x22, 0x26, 0x2D));
    EXPECT_EQ(shown.color_at(500, 600), platform::rgb(0x1B, 0x1E, 0x24));
    EXPECT_EQ(shown.color_at(0, 0).a, 0) << "outside the rounded corner";
}

TEST_F(DeviceHub, WithoutAMaskTheWindowIsUnshapedAtThePagesSize) {
    fs::remove(platform::path::native(program_) + "skins/hub_mask.png");
    RegisterPlugged(u"MECHANICAL", PageFolder("small_page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_FALSE(hub.region());
    EXPECT_EQ(hub.rect().size(), (platform::Size{800, 500}));
}

TEST_F(DeviceHub, DebugModeTakesOnlyTheDebugDevicesPluginFromTheHubsFolder) {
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
    Register(u"MECHANICAL", PageFolder("page"));
    WarningAnswer answer;
    answer.Arm();
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(hub.DoModal(), -1);
    EXPECT_FALSE(hub.alive());
}

TEST_F(DeviceHub, NoPreviousDeviceMeansTheWarningAndClosing) {
    RegisterPlugged(u"A", PageFolder("page"));
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    WarningAnswer answer;
    hub.post(suite::kMsgSwitchDevice, 0, -1);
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
        CDeviceHubDlg hub;
        ASSERT_TRUE(hub.Create(program_));
        hub.post(suite::kMsgSwitchDevice, 0, 1);
        platform::pump_messages();
        EXPECT_EQ(hub.BaseFolder(), PageFolder("small_page") + u"/");
    }
    CDeviceHubDlg hub;
    ASSERT_TRUE(hub.Create(program_));
    EXPECT_EQ(hub.Devices().CurrentIndex(), 1);
    EXPECT_EQ(hub.rect().size(), (platform::Size{1000, 640})) << "the mask's size";
}

} // namespace
