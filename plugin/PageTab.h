#pragma once

#include "platform/window/Geometry.h"
#include "settings/Records.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {
class Window;
}

// One of the windows the main page embeds: the performance, key-assignment and lighting tabs
// (children of the page) and the floating function list (a pop-up owned by the page). Each edits
// the page's working settings in place; the page tells it when those changed under it.
class IPageTab {
public:
    virtual ~IPageTab() = default;

    // Makes the window: a child of the page for a tab, a pop-up owned by it for the list.
    virtual bool Create(platform::Window& page, tagMECHANICAL_SETTING& working) = 0;
    // The working settings were replaced or changed outside the tab.
    virtual void Refresh() = 0;
    virtual void Show(bool visible) = 0;
    // Places the window's top-left corner without resizing it: page coordinates for a tab,
    // screen coordinates for the function list.
    virtual void MoveTo(platform::Point at) = 0;
    // The sections of the skin description whose pictures the window shows; the page decodes
    // them side by side before it makes its windows.
    virtual std::vector<std::u16string_view> SkinSections() const { return {}; }
    // The keyboard reported a brightness level; tab is the page's current tab.
    virtual void ShowBrightness(int level, int tab) {
        (void)level;
        (void)tab;
    }
};

// Which tabs a page gets. A slot may be left empty (tests make pages with some tabs only): the
// page works without it.
struct PageTabSet {
    std::unique_ptr<IPageTab> performance;
    std::unique_ptr<IPageTab> assignment;
    std::unique_ptr<IPageTab> lighting;
    std::unique_ptr<IPageTab> function_list;
};

class CBoardSettingApp;

// Makes the tab set of each new page of the library.
using PageTabFactory = PageTabSet (*)(CBoardSettingApp& app);
