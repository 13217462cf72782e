#include "agent/HidApp.h"

#include "platform/system/KnownFolders.h"
#include "platform/window/MessageLoop.h"
#include "settings/UserFolder.h"
#include "suite/Titles.h"
#include "ui/strings/LanguageStrings.h"

CHidApp::CHidApp() = default;

CHidApp::~CHidApp() {
    ExitInstance();
}

bool CHidApp::InitInstance() {
    mutex_ = std::make_unique<platform::desktop::NamedMutex>(suite::kAgentMutexName);
    if (mutex_->state() == platform::desktop::NamedMutex::State::held_elsewhere) {
        mutex_.reset();
        second_instance_ = true;
        return false;
    }
    const std::u16string module_folder = platform::folders::module_folder();
    // The whole settings tree, not just the per-user folder: on a machine where the plug-in has
    // never run, the connection state would otherwise be lost for want of its folder.
    settings::PrepareUserFolders();
    // Only a strings file that loads gives a language code; without one the US layout applies.
    // The agent reads the file once, for the language; it keeps nothing else of it.
    LanguageStrings strings;
    if (strings.Load(module_folder)) {
        strings.KeepLanguage();
    }
    window_ = MakeWindow();
    window_->SetKeyLayout(strings.Layout());
    if (!window_->CreateAgentWindow()) {
        window_.reset();
        return false;
    }
    window_->set_quit_on_destroy(true);
    return true;
}

int CHidApp::Run() {
    return platform::run_message_loop();
}

int CHidApp::ExitInstance() {
    window_.reset();
    mutex_.reset();
    return 0;
}

std::unique_ptr<CHidWnd> CHidApp::MakeWindow() {
    return std::make_unique<CHidWnd>();
}
