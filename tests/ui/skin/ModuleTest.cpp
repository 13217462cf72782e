#include "ModulePlugin.h"
#include "platform/display/HeadlessDisplay.h"
#include "platform/system/SharedLibrary.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Window.h"
#include "tests/ui/xml/XmlTestFiles.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/SetUpSkinButton.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/DescriptionFile.h"

#include <gtest/gtest.h>

namespace {

using platform::Rect;

class Host : public platform::Window {
public:
    std::vector<std::pair<platform::WParam, platform::LParam>> hellos;

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        if (message == kPluginHello) {
            hellos.emplace_back(wparam, lparam);
            return 0;
        }
        return Window::window_proc(message, wparam, lparam);
    }
};

// Two modules with files of the same names and different texts, as the hub's folder and the
// plug-in's folder hold them.
struct TwoFolders {
    TempFolder hub;
    TempFolder plugin;
    TwoFolders() {
        constexpr std::string_view kButtons = "<b><MAIN><HELLO>x,10,10,80,24,,</HELLO></MAIN></b>";
        write_test_file(hub, "strings.xml", "<s><MAIN><HELLO>Hub</HELLO></MAIN></s>");
        write_test_file(hub, "FrameButtons.xml", kButtons);
        write_test_file(plugin, "Strings.xml", "<s><MAIN><HELLO>Plug-in</HELLO></MAIN></s>");
        write_test_file(plugin, "Buttons.xml", kButtons);
    }
};

// A plug-in library loaded at run time shares the host's window layer: its page is a child of
// the host's window, posts cross between them, and each side reads its own module's files.
TEST(Module, PluginLibrarySharesTheWindowLayerAndKeepsItsOwnDocuments) {
    platform::HeadlessDisplay display;
    TwoFolders folders;
    UiModule hub_module;
    CXmlDocument hub_buttons;
    LoadDescriptionFile(hub_buttons, folders.hub.folder16(), u"FrameButtons.xml");
    hub_module.skin = {u"", folders.hub.folder16(), &hub_buttons, {}};
    Host host;
    host.set_module(&hub_module);
    ASSERT_TRUE(host.create(nullptr, u"hub", Rect::from_xywh(0, 0, 400, 300), true));

    auto library = platform::SharedLibrary::load(platform::path::from_native(MODULE_PLUGIN_PATH));
    ASSERT_TRUE(library);
    auto* start = library->function<ModuleStartFn>("ModuleStart");
    auto* caption = library->function<ModuleCaptionFn>("ModuleCaption");
    auto* received = library->function<ModuleReceivedFn>("ModuleReceived");
    auto* stop = library->function<ModuleStopFn>("ModuleStop");
    ASSERT_TRUE(start && caption && received && stop);
    ASSERT_EQ(start(&host, folders.plugin.folder16().c_str()), 1);

    CBitmapBtn hub_button;
    SetUpSkinButton(hub_button, u"MAIN", u"HELLO", host, true, 0, 0, -1, {});
    EXPECT_EQ(hub_button.Caption().text, u"Hub");
    EXPECT_EQ(std::u16string(caption()), u"Plug-in");

    ASSERT_EQ(host.children().size(), 2u);
    platform::Window* page = host.children().front();
    EXPECT_EQ(page->title(), u"page");
    EXPECT_TRUE(page->post(kPageHello));
    platform::pump_messages();
    EXPECT_EQ(received(), 1);
    EXPECT_EQ(host.hellos, (std::vector<std::pair<platform::WParam, platform::LParam>>{{1, 2}}));

    // Unloaded cleanly: the page is gone from the host's tree and the host still paints.
    stop();
    library.reset();
    EXPECT_EQ(host.children().size(), 1u);
    host.invalidate();
    host.update();
    EXPECT_EQ(display.screenshot(host).width(), 400);
}

} // namespace
