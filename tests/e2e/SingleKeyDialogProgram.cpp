// single-key-demo PLUGIN_FOLDER: shows an owner window and, over it, the single-key dialog with
// the plug-in's files and input hook library found in PLUGIN_FOLDER. Prints "dialog <X11
// window>" when the dialog is made, "text <caption>" after each key the hook reports, and when
// it ends "result <n>", "events <b0 b1 b2>..." of the captured keys and "threads <before>
// <after>": the program's threads before the dialog and after it closed.
#include "DialogDemoHost.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/desktop/Desktop.h"
#include "platform/display/X11Display.h"
#include "plugin/keys/KeyNames.h"
#include "plugin/keys/SingleKey.h"
#include "suite/Messages.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class PrintingSingleKey : public CSingleKey {
public:
    using CSingleKey::CSingleKey;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override {
        const platform::LResult result = CSingleKey::window_proc(message, wparam, lparam);
        if (message == suite::kMsgHookKey) {
            Print("text " + platform::utf16_to_utf8(SelectButton().Caption().text));
        }
        return result;
    }
    static void Print(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
};

size_t ThreadCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

std::string EventsLine(const CSingleKey& dialog) {
    std::string line = "events";
    for (size_t i = 0; i < 2 * dialog.KeyCount(); ++i) {
        const MacroEvent& event = dialog.Events()[i];
        char text[16];
        std::snprintf(text, sizeof text, " %02X%02X%02X", event.b0, event.b1, event.b2);
        line += text;
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !platform::desktop::use_x11() || !platform::use_x11_display()) {
        return 2;
    }
    const std::u16string folder = platform::path::from_native(argv[1]);
    DialogDemoHost host(folder, u"key page");
    KeyNames names(folder);
    const size_t threads_before = ThreadCount();
    {
        PrintingSingleKey dialog(&host.owner, {&host.skins, folder, &names});
        dialog.CreateDialog();
        PrintingSingleKey::Print("dialog " + std::to_string(DialogDemoHost::NativeWindow(dialog)));
        const int result = dialog.DoModal();
        PrintingSingleKey::Print("result " + std::to_string(result));
        PrintingSingleKey::Print(EventsLine(dialog));
    }
    PrintingSingleKey::Print("threads " + std::to_string(threads_before) + " " +
                             std::to_string(ThreadCount()));
    host.owner.destroy();
    platform::close_x11_display();
    platform::desktop::set_backend(nullptr);
    return 0;
}
