#pragma once

#include "NoticeContent.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"
#include "platform/window/Window.h"

namespace traynotifier {

// The on-screen notice: a borderless pop-up near the bottom of the screen that shows a notice for
// kHoldMs from its first paint, then fades out and hides. A new notice replaces the one shown and
// starts again.
class NoticeWindow : public platform::Window {
public:
    static constexpr uint32_t kHoldMs = 1500;
    static constexpr uint32_t kFadeStepMs = 40;
    static constexpr int kFadeSteps = 8;

    // card and swatch are the generated pictures; font_face the face of the strings file.
    NoticeWindow(platform::Bitmap card, platform::Bitmap swatch, std::u16string font_face);

    bool create_popup();
    void show_notice(const NoticeContent& content);
    const NoticeContent& content() const { return content_; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void on_timer(uintptr_t id);
    platform::Rect place_on_screen() const;

    platform::Bitmap card_;
    platform::Bitmap swatch_;
    std::u16string font_face_;
    NoticeContent content_;
    int fade_step_ = 0;
    bool hold_pending_ = false;
};

} // namespace traynotifier
