#pragma once

#include "platform/window/Message.h"
#include "plugin/PageTab.h"
#include "plugin/PluginContract.h"
#include "plugin/PopupSlots.h"
#include "plugin/SkinPictureCache.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/XmlDocument.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CPageInfoDlg;

namespace platform {
class Window;
}

// The plug-in library's state: its folder and documents, the host window, the one settings page
// and the neighbouring devices' keys, which outlive the page. The exported entry points call the
// library's one instance.
class CBoardSettingApp {
public:
    CBoardSettingApp();
    ~CBoardSettingApp();
    CBoardSettingApp(const CBoardSettingApp&) = delete;
    CBoardSettingApp& operator=(const CBoardSettingApp&) = delete;

    // The library's instance, made when the library is loaded.
    static CBoardSettingApp& Instance();

    int32_t InitialPageInfo(platform::Window* host);
    int32_t SetPreAndNextDev(const char16_t* previous, const char16_t* next);
    void UnIntialPageInfo();
    int32_t ProcessParentDef(uint32_t message, platform::WParam wparam, platform::LParam lparam);
    // Enter and Escape key-downs addressed to a window of the plug-in are consumed, so they never
    // close a page.
    int32_t PreTranslateMessage(const plugin_contract::QueuedMessage* message);

    // Reloads the documents from the module folder and makes the per-user folders.
    void SetUp();

    // The folder of the library file, ending in a separator. Embedders and tests that link the
    // library's code into another file name the folder holding the description files.
    const std::u16string& ModuleFolder() const { return module_folder_; }
    void SetModuleFolder(std::u16string_view folder);
    // Which tabs each new page gets.
    void SetTabFactory(PageTabFactory factory) { tab_factory_ = factory; }

    UiModule& Module() { return module_; }
    CXmlDocument& Skins() { return skins_; }
    CXmlDocument& Buttons() { return buttons_; }
    CPopupSlots& Popups() { return popups_; }
    CSkinPictureCache& Pictures() { return pictures_; }
    CPageInfoDlg* Page() { return page_.get(); }
    platform::Window* Host() { return host_; }
    const std::u16string& PreviousKey() const { return previous_; }
    const std::u16string& NextKey() const { return next_; }

private:
    void FillModule();

    std::u16string module_folder_;
    UiModule module_;
    CXmlDocument skins_;
    CXmlDocument buttons_;
    CPopupSlots popups_;
    CSkinPictureCache pictures_;
    platform::Window* host_ = nullptr;
    std::unique_ptr<CPageInfoDlg> page_;
    std::u16string previous_;
    std::u16string next_;
    PageTabFactory tab_factory_;
};
