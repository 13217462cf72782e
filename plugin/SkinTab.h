#pragma once

#include "platform/window/Window.h"
#include "plugin/PageTab.h"
#include "ui/skin/SkinSet.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBitmapBtn;
class CBoardSettingApp;

// A tab of the main page drawn from a skin section: a child of the page as large as the
// section's background picture, with skinned buttons cut from the section's state pictures. A
// click on one of its buttons first closes the page's pop-ups, then reaches OnButton.
class CSkinTab : public IPageTab, public platform::Window {
public:
    CSkinTab(CBoardSettingApp& app, std::u16string_view section);

    bool Create(platform::Window& page, tagMECHANICAL_SETTING& working) override;
    void Show(bool visible) override { show(visible); }
    void MoveTo(platform::Point at) override;
    std::vector<std::u16string_view> SkinSections() const override { return {section_}; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    // Makes the tab's controls once its window and pictures exist.
    virtual void CreateControls(tagMECHANICAL_SETTING& working) = 0;
    // The button registered at index was clicked.
    virtual void OnButton(size_t index) = 0;

    // Sets up a button of the section with its caption from the strings file and registers it:
    // its clicks reach OnButton with the index it was registered at.
    void AddButton(CBitmapBtn& button, std::u16string_view item, int alignment, int margin);
    SkinSet Skins() const;
    CBoardSettingApp& App() { return app_; }
    const std::u16string& Section() const { return section_; }
    // The file of a picture in the skin folder beside the library.
    std::u16string SkinFile(std::u16string_view name) const;

    // Checks or clears a button, repainting it only when its state changes.
    static void SetChecked(CBitmapBtn& button, bool checked);

private:
    void LoadPictures();

    CBoardSettingApp& app_;
    std::u16string section_;
    std::shared_ptr<const platform::Bitmap> normal_;
    std::shared_ptr<const platform::Bitmap> over_;
    std::shared_ptr<const platform::Bitmap> down_;
    std::vector<CBitmapBtn*> buttons_;
};
