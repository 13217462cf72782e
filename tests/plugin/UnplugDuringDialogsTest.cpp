// The keyboard unplugged while a dialog of the plug-in runs: the hub's close, device switch and
// device change wait until the dialog's loop ends, so the library is never unloaded under it.
#include "DialogScript.h"
#include "PluginFixture.h"
#include "hub/PluginHost.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/window/PlainFileDialog.h"
#include "plugin/GameProfileManage.h"
#include "plugin/LuanchProgram.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/keys/SingleKey.h"
#include "plugin/macros/CreateFile.h"
#include "plugin/macros/MacroLibrary.h"
#include "plugin/macros/NEWMACRONAME.h"
#include "settings/UserFolder.h"
#include "suite/Messages.h"
#include "suite/WarningKinds.h"
#include "ui/skin/WarningDlg.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace msg = platform::msg;

// What a dialog opens from: the plug-in, its page and the display the user clicks on.
struct Opening {
    CBoardSettingApp& app;
    CPageInfoDlg& page;
    platform::HeadlessDisplay& display;
};

struct DialogCase {
    std::string name;
    // Opens the dialog over the page and runs it until it ends.
    std::function<void(Opening&)> run;
};

// gtest calls this to print a parameter, so failures show the dialog's name instead of raw bytes.
void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.name;
}

const std::vector<DialogCase>& Dialogs() {
    // Built once; each case opens one kind of dialog over the page and runs its modal loop until
    // it ends.
    static const std::vector<DialogCase> cases = {
        {"profile manager",
         [](Opening& on) {
             // The manager is opened as a user opens it, by a click at the centre of the page's
             // manage button, and that click runs its loop.
             const platform::Rect rect = on.page.Button(PageButton::manage).screen_rect();
             on.display.click({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
         }},
        {"profile editor",
         [](Opening& on) {
             // The editor runs with an empty profile list.
             const std::vector<tagPROFILE_ICONINFO> list;
             CGameProfileManage(on.page.top_level(), list, false).DoModal();
         }},
        {"warning",
         [](Opening& on) { CWarningDlg(&on.page, suite::warning::kNameExists).DoModal(); }},
        {"single key",
         [](Opening& on) {
             KeyNames names(on.app.ModuleFolder());
             CSingleKey(&on.page, {&on.app.Skins(), on.app.ModuleFolder(), &names}).DoModal();
         }},
        {"launch program", [](Opening& on) { CLuanchProgram(&on.page).DoModal(); }},
        {"macro editor",
         [](Opening& on) {
             KeyNames names(on.app.ModuleFolder());
             const MacroLibrary library(settings::MacrosFolder());
             CNEWMACRONAME(&on.page, library, names, {}).DoModal();
         }},
        {"macro group name", [](Opening& on) { CCreateFile(&on.page, u"Group").DoModal(); }},
        {"file chooser",
         [](Opening& on) {
             platform::FileDialogOptions options;
             options.owner = &on.page;
             platform::PlainFileDialog::run(options, false);
         }},
        {"message box", [](Opening& on) { platform::message_box(&on.page, u"error"); }},
    };
    return cases;
}

class UnplugDuringDialogs : public PluginFixture, public testing::WithParamInterface<DialogCase> {
protected:
    // Installed before the page opens, so the hub holds back the messages that would unload the
    // plug-in.
    UnplugDuringDialogs() { CPluginHost::HoldUnloadingMessages(hub_); }

    size_t HubReceived(uint32_t message) const {
        size_t count = 0;
        // Counts the messages of one kind that the hub has received.
        for (const PeerWindow::Received& received : hub_.received) {
            count += received.message == message ? 1 : 0;
        }
        return count;
    }
};

TEST_P(UnplugDuringDialogs, TheHubActsOnTheUnplugOnlyAfterTheDialogEnded) {
    CPageInfoDlg& page = OpenPage();
    DialogScript script;
    bool opened = false;
    size_t reached_while_open = 0;
    script
        .then([&] {
            // The dialog opened by run() blocks this step, so the next step must run inside the
            // dialog's loop.
            script.next_in_new_window();
            Opening on{app_, page, display_};
            GetParam().run(on);
        })
        .then([&] {
            opened = true;
            // The device change, the device switch and the close are posted to the hub while the
            // dialog is open.
            hub_.post(suite::kMsgDevicePlug, 0, 0);
            hub_.post(suite::kMsgSwitchDevice, 0, 1);
            hub_.post(msg::close);
        })
        .then([&] {
            // Any of the three that the hub has received by now arrived while the dialog was open.
            reached_while_open = HubReceived(suite::kMsgDevicePlug) +
                                 HubReceived(suite::kMsgSwitchDevice) + HubReceived(msg::close);
            if (platform::Window* dialog = platform::input::active_window()) {
                // Closing the active dialog ends its loop and lets run() return.
                dialog->post(msg::close);
            }
        });
    // Limited to 100 turns, so a stuck dialog ends the test instead of hanging it.
    for (int turn = 0; turn < 100 && !script.done(); ++turn) {
        platform::pump_messages();
    }
    // One more pump delivers the messages held back until the dialog ended.
    platform::pump_messages();
    ASSERT_TRUE(opened) << "the dialog showed";
    EXPECT_EQ(reached_while_open, 0u);
    EXPECT_EQ(HubReceived(suite::kMsgDevicePlug), 1u);
    EXPECT_EQ(HubReceived(suite::kMsgSwitchDevice), 1u);
    EXPECT_EQ(HubReceived(msg::close), 1u);
    // The page still exists after the close has reached the hub.
    EXPECT_TRUE(app_.Page()->alive());
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, UnplugDuringDialogs, testing::ValuesIn(Dialogs()),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             std::string name = info.param.name;
                             // Test names cannot hold spaces, so "profile manager" becomes
                             // "profile_manager".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
