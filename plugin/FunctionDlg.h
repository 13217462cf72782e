#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/Window.h"
#include "plugin/PageTab.h"
#include "plugin/PictureBtn.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/SkinSet.h"

#include <array>
#include <memory>
#include <vector>

class CBoardSettingApp;
class CBtnMenu;
class CMacroManageDlg;
class CFunctionPictures;

// The function panel: a pop-up beside the key page whose buttons the user drags onto a key. Tab
// 0 shows one category of the catalogue at a time, chosen from a drop-down menu of the offered
// categories; tab 1 shows the macro library. Every command first closes the library's pop-ups,
// and a press on the background moves the panel.
class CFunctionDlg : public IPageTab, public platform::Window {
public:
    static constexpr int kTabFunctions = 0;
    static constexpr int kTabMacros = 1;
    static constexpr platform::Point kMacroTabAt{0, 48};

    CFunctionDlg(CBoardSettingApp& app, std::shared_ptr<const CFunctionPictures> pictures);
    ~CFunctionDlg() override;

    bool Create(platform::Window& page, tagMECHANICAL_SETTING& working) override;
    void Refresh() override;
    void Show(bool visible) override;
    // Places the panel beside the page whose top-right corner is `at`, kept on the screen.
    void MoveTo(platform::Point at) override;
    std::vector<std::u16string_view> SkinSections() const override;

    // The panel's top-left corner for a page whose top-right corner is `beside`: there, or left of
    // the page when only that side has room for it; moved up or down as far as it takes to stay
    // inside the work area. With room on neither side it stays right of the page, partly off the
    // screen, rather than cover the page's buttons; moving the hub brings it in.
    static platform::Point PlaceBeside(platform::Point beside, int page_width, platform::Size panel,
                                       const platform::Rect& work_area);

    // The macro library's window, a child the library made in this panel: placed at (0, 48)
    // and shown while the macro tab is.
    void SetMacroTab(std::unique_ptr<platform::Window> tab);
    // The macro library, made as the macro tab when the panel is created.
    void SetMacroLibrary(std::unique_ptr<CMacroManageDlg> library);
    platform::Window* MacroTab() { return macro_tab_.get(); }

    void SelectTab(int tab);
    void SelectCategory(int category);
    int CurrentTab() const { return current_tab_; }
    int CurrentCategory() const { return current_category_; }

    CBitmapBtn& TabButton(int tab) { return tabs_[static_cast<size_t>(tab)]; }
    CBitmapBtn& CategoryButton() { return category_button_; }
    // Button n (from 1) of a category's page.
    CPictureBtn& FunctionButton(int category, int n);
    // The open category menu, or nullptr.
    CBtnMenu* CategoryMenu();

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    using ButtonPage = std::vector<std::unique_ptr<CPictureBtn>>;

    void LoadPictures();
    SkinSet Skins() const;
    void CreateButtons();
    void CreateCategoryPage(size_t index);
    void OnCommand(platform::LParam from);
    void OnCategoryButton();
    void OpenCategoryMenu();
    void OnCategoryPicked(platform::LParam lparam);
    void OnBackgroundPress(platform::LParam lparam);
    void ShowCurrentPage();

    CBoardSettingApp& app_;
    platform::Window* page_ = nullptr;
    std::shared_ptr<const CFunctionPictures> pictures_;
    std::shared_ptr<const platform::Bitmap> normal_;
    std::shared_ptr<const platform::Bitmap> over_;
    std::shared_ptr<const platform::Bitmap> down_;
    std::array<CBitmapBtn, 2> tabs_;
    CBitmapBtn category_button_;
    std::vector<ButtonPage> pages_;
    std::unique_ptr<platform::Window> macro_tab_;
    std::unique_ptr<CMacroManageDlg> library_;
    int current_tab_ = kTabFunctions;
    int current_category_;
};
