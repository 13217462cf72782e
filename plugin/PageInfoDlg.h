#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/window/Window.h"
#include "plugin/PageSettings.h"
#include "plugin/PageTab.h"
#include "ui/skin/BitmapBtn.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CBoardSettingApp;

// The buttons of the main page, in the order of their layout items.
enum class PageButton {
    minimise,
    close,
    ok,
    cancel,
    apply,
    web_link,
    manage,
    mode_1,
    mode_2,
    mode_3,
    profile,
    performance,
    assignment,
    lighting,
    previous,
    next,
    count
};

// The plug-in's settings page: a child of the hub window where the user picks a mode and its
// profile, switches tabs and commits the working settings to the files and the agent. Other
// programs find it by its title.
class CPageInfoDlg : public platform::Window {
public:
    static constexpr int kTabPerformance = 0;
    static constexpr int kTabAssignment = 1;
    static constexpr int kTabLighting = 2;
    // The hit-test code of a window's caption: a press there moves the window.
    static constexpr platform::WParam kCaptionHit = 2;

    CPageInfoDlg(CBoardSettingApp& app, PageTabSet tabs);
    ~CPageInfoDlg() override;

    // Creates the page in the host window and initialises it: settings, tabs, skin, mode, tray.
    bool Create(platform::Window& host);

    // Keeps the neighbouring devices' keys; refreshes when the page exists.
    void SetNeighbourKeys(std::u16string_view previous, std::u16string_view next);
    // Moves the function list to `at` (screen) unless it is there already.
    void DockFunctionList(platform::Point at);

    void Load();
    void SelectMode(int mode);
    void Refresh();
    void ShowTab(int tab);
    // Shows the made page. Its first frame is then on its way in the queue; the tabs it does not
    // show are made after that frame.
    void ShowPage();
    // Commits the working settings and, when the agent runs, waits for its upload.
    void Apply();

    CPageSettings& Settings() { return settings_; }
    int CurrentTab() const { return current_tab_; }
    CBitmapBtn& Button(PageButton which) { return buttons_[static_cast<size_t>(which)]; }
    const platform::Bitmap& ProfilePicture() const { return profile_picture_; }
    const platform::Rect& PictureRect() const { return picture_rect_; }
    platform::Point ListPosition() const { return list_position_; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

    // The page's colour-bar strip, in page pixels.
    static constexpr platform::Rect kColourStrip{4, 172, 201, 185};

private:
    // Asks the page to make its waiting tabs; posted once its first frame is on its way.
    static constexpr uint32_t kMakeWaitingTabs = 0x3410;

    // Makes the function list and the current tab; the other tabs wait until the first frame is
    // out (see ShowPage) or until they are shown first.
    void CreateTabs();
    void MakeWaitingTab(int tab);
    void MakeWaitingTabs();
    // Decodes the pictures of the tabs' skin sections, and of the page's own with page_too, side
    // by side.
    void PrefetchPictures(const std::vector<IPageTab*>& tabs, bool page_too);
    void LoadPictures();
    void ApplySkin();
    void CreateButtons();
    void ReadPictureRect();
    void LoadProfilePicture();
    void StartTrayProgram();
    void RefreshTabs();
    void RefreshButtons();

    bool OnMessage(uint32_t message, platform::WParam wparam, platform::LParam lparam);
    void OnCommand(platform::WParam wparam, platform::LParam lparam);
    void OnButton(PageButton which, bool closed_popup);
    void OnModeButton(int mode);
    void OnProfileButton();
    void OnProfilePicked(platform::WParam row);
    void OnManage();
    void OnOk();
    void OnWebLink();
    void OnModeChanged(platform::WParam force, platform::LParam mode);
    void OnSettingsRestored();
    void OnBrightnessRequest(platform::WParam wparam, platform::LParam lparam);
    void OnPollingChanged(platform::LParam lparam);
    void OnKeyRecorded(platform::WParam mode, platform::LParam lparam);
    void OnBrightness(platform::WParam level);
    void OnKeyMode(platform::WParam key_mode);
    void OnBackgroundPress(platform::LParam lparam);
    void OnNonClientPress(platform::WParam hit, platform::LParam lparam);
    void PostToHub(uint32_t message, platform::WParam wparam = 0, platform::LParam lparam = 0);

    void PaintColourBars(platform::Canvas& canvas) const;

    CBoardSettingApp& app_;
    PageTabSet tabs_;
    PageTabSet waiting_;
    CPageSettings settings_;
    std::array<CBitmapBtn, static_cast<size_t>(PageButton::count)> buttons_;
    // The mask and the four state pictures of section "MAIN", shared with the library's cache.
    struct Pictures {
        std::shared_ptr<const platform::Bitmap> mask;
        std::shared_ptr<const platform::Bitmap> normal;
        std::shared_ptr<const platform::Bitmap> over;
        std::shared_ptr<const platform::Bitmap> down;
        std::shared_ptr<const platform::Bitmap> disabled;
    };
    Pictures pictures_;
    platform::Bitmap profile_picture_;
    platform::Rect picture_rect_{};
    platform::Point list_position_{};
    std::vector<tagPROFILE_ICONINFO> offered_;
    std::u16string previous_;
    std::u16string next_;
    int current_tab_ = kTabAssignment;
};

// A mode colour as the page draws it: full for the current mode, each component c dimmed to
// c - 5 * (c / 10) for the others (255 becomes 130).
platform::Color ModeBarColor(uint32_t profile_color, bool current);
