/*
 * Holds the plug-in's single application object, which loads the skin, string and button
 * documents, builds the settings page inside the host window and forwards host events to it. SetUp
 * loads each document into a fresh object and only then moves it into the members, and FillModule
 * points the module's skin at those members. InitialPageInfo runs SetUp before it makes the page,
 * and UnIntialPageInfo closes pop-ups before it destroys the page. The neighbouring keys live in
 * the object rather than the page, so a SetPreAndNextDev call that arrives before any page exists
 * still reaches the next page.
 */
#include "plugin/BoardSettingApp.h"

#include "platform/base/Path.h"
#include "platform/system/KnownFolders.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/Window.h"
#include "plugin/PageInfoDlg.h"
#include "plugin/PageTabs.h"
#include "settings/UserFolder.h"
#include "ui/xml/DescriptionFile.h"

#include <utility>

namespace msg = platform::msg;

namespace {

// The caption face the plug-in's buttons fall back to when the strings file names none.
constexpr std::u16string_view kDefaultFace = u"Meiryo UI";
// The key-assignment tab: the only one with the floating function list beside the page.
constexpr int kAssignmentTab = 1;

// Reads the low word as signed, so a position left of the primary screen stays negative: 0xFED4
// gives -300, not 65236.
int16_t LowWordSigned(platform::LParam lparam) {
    return static_cast<int16_t>(static_cast<uint64_t>(lparam) & 0xFFFF);
}

} // namespace

// Locates the folder from the address of a function inside this library, so it names the library's
// own file, not the host executable.
CBoardSettingApp::CBoardSettingApp()
    : module_folder_(platform::folders::module_folder_of(
          reinterpret_cast<const void*>(&CBoardSettingApp::Instance))),
      tab_factory_(MakePageTabs) {}

CBoardSettingApp::~CBoardSettingApp() {
    UnIntialPageInfo();
}

CBoardSettingApp& CBoardSettingApp::Instance() {
    // A function-local static, constructed on first call.
    static CBoardSettingApp app;
    return app;
}

void CBoardSettingApp::SetModuleFolder(std::u16string_view folder) {
    module_folder_ = platform::path::with_separator(folder);
}

// Documents are read into locals and then moved, so each load replaces the old content wholesale;
// the module keeps pointing at the members, not at the locals.
void CBoardSettingApp::SetUp() {
    CXmlDocument fresh_skins;
    CXmlDocument fresh_buttons;
    LoadDescriptionFile(fresh_skins, module_folder_, u"Skins.xml");
    // A fresh LanguageStrings is loaded, so entries from an earlier SetUp do not linger.
    module_.strings = LanguageStrings();
    module_.strings.Load(module_folder_);
    LoadDescriptionFile(fresh_buttons, module_folder_, u"Buttons.xml");
    skins_ = std::move(fresh_skins);
    buttons_ = std::move(fresh_buttons);
    FillModule();
    // A folder that cannot be made is left out; later writes into it fail quietly.
    settings::PrepareUserFolders();
}

// Points into members of this non-copyable object, so the pointers stay valid for its whole life.
void CBoardSettingApp::FillModule() {
    module_.skin = {std::u16string(kDefaultFace),
                    module_folder_,
                    &buttons_,
                    {&skins_, platform::path::join(module_folder_, u"Skins/Warn"), &buttons_}};
}

// Always returns 1, even when the host is null or page creation fails. Keys stored earlier are
// handed over before Create, and a null factory gives an empty tab set.
int32_t CBoardSettingApp::InitialPageInfo(platform::Window* host) {
    SetUp();
    host_ = host;
    page_ =
        std::make_unique<CPageInfoDlg>(*this, tab_factory_ ? tab_factory_(*this) : PageTabSet{});
    page_->SetNeighbourKeys(previous_, next_);
    if (host_ != nullptr && page_->Create(*host_)) {
        page_->ShowPage();
    }
    return 1;
}

// Null arguments become empty keys. The keys are stored even when there is no page, and then 0 is
// returned.
int32_t CBoardSettingApp::SetPreAndNextDev(const char16_t* previous, const char16_t* next) {
    previous_ = previous ? previous : u"";
    next_ = next ? next : u"";
    if (!page_) {
        return 0;
    }
    page_->SetNeighbourKeys(previous_, next_);
    return 1;
}

// Can be called twice, because the page is only destroyed when present.
void CBoardSettingApp::UnIntialPageInfo() {
    popups_.CloseAll();
    if (page_) {
        page_->destroy();
        page_.reset();
    }
    host_ = nullptr;
}

// Acts only for a live page on the assignment tab. For a move, x is the host's low word; for
// moving, lparam points to a rect. Example: x -300 and page width 600 dock the list at 300.
int32_t CBoardSettingApp::ProcessParentDef(uint32_t message, platform::WParam,
                                           platform::LParam lparam) {
    if (!page_ || !page_->alive() || page_->CurrentTab() != kAssignmentTab) {
        return 1;
    }
    int x = 0;
    if (message == msg::move) {
        x = LowWordSigned(lparam);
    } else if (message == msg::moving && lparam != 0) {
        x = reinterpret_cast<const platform::Rect*>(lparam)->left;
    } else {
        return 1;
    }
    const platform::Rect page = page_->screen_rect();
    page_->DockFunctionList({x + page.width(), page.top});
    return 1;
}

// Returns 1 only for an Enter or Escape key-down whose window carries this plug-in's module; every
// other message returns 0.
int32_t CBoardSettingApp::PreTranslateMessage(const plugin_contract::QueuedMessage* message) {
    if (message == nullptr || message->window == nullptr) {
        return 0;
    }
    if (message->message != msg::key_down) {
        return 0;
    }
    if (message->wparam != platform::vk::enter && message->wparam != platform::vk::escape) {
        return 0;
    }
    const auto* window = static_cast<const platform::Window*>(message->window);
    return window->module() == &module_ ? 1 : 0;
}
