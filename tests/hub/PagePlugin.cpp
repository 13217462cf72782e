// A plug-in for the hub's tests that shows a page like a device's settings page: a child window
// of the hub window at its top-left corner, PAGE_WIDTH x PAGE_HEIGHT, painted with a header, three
// mode tabs and a grid of keys. It answers 1 to ProcessFunction, as a settings plug-in does, and
// prints its calls on the standard output for tests that run the hub as a program.
#include "platform/gfx/Canvas.h"
#include "platform/window/Window.h"
#include "plugin/PluginContract.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using platform::Rect;
using platform::rgb;

const platform::Font kHeading{u"DejaVu Sans", 20, 700};
const platform::Font kLabel{u"DejaVu Sans", 13, 400};

class TestPage : public platform::Window {
public:
    std::u16string previous;
    std::u16string next;

    void paint(platform::Canvas& canvas) override {
        canvas.fill(client_rect(), rgb(0x1B, 0x1E, 0x24));
        canvas.fill({0, 0, PAGE_WIDTH, 56}, rgb(0x22, 0x26, 0x2D));
        canvas.fill({0, 0, PAGE_WIDTH, 3}, rgb(0x2F, 0x7D, 0xE1));
        canvas.draw_text(u"Test settings page", {24, 3, PAGE_WIDTH - 24, 56}, kHeading,
                         rgb(0xE8, 0xEA, 0xED));
        PaintTabs(canvas);
        PaintKeys(canvas);
    }

private:
    void PaintTabs(platform::Canvas& canvas) {
        const char16_t* names[] = {u"Mode 1", u"Mode 2", u"Mode 3"};
        for (int tab = 0; tab < 3; ++tab) {
            const Rect rect = Rect::from_xywh(24 + tab * 130, 76, 120, 34);
            canvas.fill(rect, tab == 0 ? rgb(0x2F, 0x7D, 0xE1) : rgb(0x2A, 0x2F, 0x37));
            canvas.draw_text(names[tab], rect, kLabel, rgb(0xE8, 0xEA, 0xED),
                             {platform::TextAlign::center, false});
        }
    }
    void PaintKeys(platform::Canvas& canvas) {
        const int columns = (PAGE_WIDTH - 48) / 44;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < columns; ++column) {
                const Rect key = Rect::from_xywh(24 + column * 44, 140 + row * 44, 38, 38);
                canvas.fill(key, rgb(0x2A, 0x2F, 0x37));
                canvas.frame(key, rgb(0x43, 0x49, 0x54));
            }
        }
    }
};

std::unique_ptr<TestPage> g_page;

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

void Print(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

HALVRA_PLUGIN_EXPORT int32_t InitialPageInfo(void* host_window) {
    g_page = std::make_unique<TestPage>();
    auto* host = static_cast<platform::Window*>(host_window);
    g_page->create(host, u"HALVRA_MECHANICAL_Configuare",
                   Rect::from_xywh(0, 0, PAGE_WIDTH, PAGE_HEIGHT), true);
    Print("page " + std::to_string(PAGE_WIDTH) + "x" + std::to_string(PAGE_HEIGHT));
    return 1;
}

HALVRA_PLUGIN_EXPORT int32_t SetPreAndNextDev(const char16_t* previous, const char16_t* next) {
    if (!g_page) {
        return 0;
    }
    g_page->previous = previous ? previous : u"";
    g_page->next = next ? next : u"";
    Print("neighbours " + Narrow(g_page->previous) + "|" + Narrow(g_page->next));
    return 1;
}

HALVRA_PLUGIN_EXPORT void UnIntialPageInfo() {
    g_page.reset();
    Print("page closed");
}

HALVRA_PLUGIN_EXPORT int32_t ProcessFunction(uint32_t, uintptr_t, intptr_t) {
    return 1;
}

HALVRA_PLUGIN_EXPORT int32_t ProcessParentDef(uint32_t, uintptr_t, intptr_t) {
    return 1;
}

HALVRA_PLUGIN_EXPORT int32_t DllPreTranslateMessage(const plugin_contract::QueuedMessage*) {
    return 0;
}
