/*
 * Shows one notice at a time in a pop-up drawn over the generated card. show_notice stores the
 * content, resets the fade and opacity and asks for a paint. The first paint after that starts the
 * hold timer. When the hold timer fires it starts the fade timer, whose ticks lower the opacity
 * until the last step hides the window. A notice with a colour blends a tinted copy of the swatch
 * at the disc's place; otherwise the texts move left into that spot.
 */
#include "NoticeWindow.h"

#include "platform/display/X11Screen.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/Pixel.h"
#include "platform/window/MessageNumbers.h"
#include "suite/Titles.h"
#include "tools/skingen/Palette.h"
#include "ui/skin/NoticeLayout.h"

namespace traynotifier {
namespace {

constexpr uintptr_t kHoldTimer = 1;
constexpr uintptr_t kFadeTimer = 2;
// This size is used when the screen size cannot be read, so the notice still gets a position.
constexpr platform::Size kFallbackScreen{1280, 1024};

// The white disc in the colour, keeping its smooth edge.
platform::Bitmap tinted(const platform::Bitmap& disc, platform::Color colour) {
    // Each colour channel of the copy is scaled with mul_div255 by the matching channel of the
    // colour, and alpha is kept. Pixels are packed alpha, red, green, blue from the top byte down.
    platform::Bitmap tinted = disc;
    for (platform::Pixel& pixel : tinted.pixels()) {
        const uint32_t alpha = platform::pixel_alpha(pixel);
        const uint32_t r = platform::mul_div255((pixel >> 16) & 0xFF, colour.r);
        const uint32_t g = platform::mul_div255((pixel >> 8) & 0xFF, colour.g);
        const uint32_t b = platform::mul_div255(pixel & 0xFF, colour.b);
        pixel = (alpha << 24) | (r << 16) | (g << 8) | b;
    }
    return tinted;
}

} // namespace

NoticeWindow::NoticeWindow(platform::Bitmap card, platform::Bitmap swatch, std::u16string font_face)
    : card_(std::move(card)), swatch_(std::move(swatch)), font_face_(std::move(font_face)) {}

bool NoticeWindow::create_popup() {
    set_popup(true);
    return create(nullptr, suite::kNoticeTitle, place_on_screen());
}

platform::Rect NoticeWindow::place_on_screen() const {
    using notice_layout::kNoticeSize;
    const platform::Size screen = platform::screen_size().value_or(kFallbackScreen);
    // The notice is centred horizontally, (screen width − notice width) / 2, with its bottom
    // kBottomMargin above the screen's bottom edge.
    return platform::Rect::from_xywh((screen.width - kNoticeSize.width) / 2,
                                     screen.height - notice_layout::kBottomMargin -
                                         kNoticeSize.height,
                                     kNoticeSize.width, kNoticeSize.height);
}

void NoticeWindow::show_notice(const NoticeContent& content) {
    content_ = content;
    // A notice replaced mid-fade gets its fade counter and timer stopped and its opacity restored,
    // so the new notice starts fully opaque. The hold is set again at its first paint.
    fade_step_ = 0;
    kill_timer(kFadeTimer);
    // The window is placed again on each notice, so a change in screen size since the last one is
    // picked up.
    set_rect(place_on_screen());
    platform::set_window_opacity(*this, 255);
    show(true);
    bring_to_top();
    invalidate();
    // The hold counts from the first paint, so a busy desktop cannot eat the time it is seen.
    hold_pending_ = true;
}

std::optional<platform::Color> NoticeWindow::background() const {
    return skingen::palette::kWindow;
}

void NoticeWindow::paint(platform::Canvas& canvas) {
    using namespace notice_layout;
    namespace palette = skingen::palette;
    // Only the first paint after show_notice starts the hold. Later repaints find the flag cleared
    // and do not extend it.
    if (hold_pending_) {
        hold_pending_ = false;
        set_timer(kHoldTimer, kHoldMs);
    }
    canvas.copy(card_, {0, 0});
    platform::Rect title = kTitle;
    platform::Rect detail = kDetail;
    // The disc is drawn only when there is a colour and the swatch bitmap is not empty. Otherwise
    // the title and detail boxes start at the swatch's left edge.
    if (content_.colour && !swatch_.is_empty()) {
        canvas.blend(tinted(swatch_, *content_.colour), kSwatch.top_left());
    } else {
        title.left = detail.left = kSwatch.left;
    }
    // With no detail, the title box grows down to the detail's bottom, so the single text gets the
    // height of both boxes.
    if (content_.detail.empty()) {
        title = {title.left, kTitle.top, title.right, kDetail.bottom};
    }
    platform::TextFormat format;
    // Text too wide for its box ends in an ellipsis rather than running past it.
    format.end_ellipsis = true;
    canvas.draw_text(content_.title, title, {font_face_, kTitleHeight, 700}, palette::kText,
                     format);
    canvas.draw_text(content_.detail, detail, {font_face_, kDetailHeight, 400}, palette::kMutedText,
                     format);
}

platform::LResult NoticeWindow::window_proc(uint32_t message, platform::WParam wparam,
                                            platform::LParam lparam) {
    // Timer messages are handled here and not passed to the base window. Everything else is passed
    // on.
    if (message == platform::msg::timer) {
        on_timer(wparam);
        return 0;
    }
    return Window::window_proc(message, wparam, lparam);
}

// After the hold the notice fades in steps; a compositor shows the fade, without one the notice
// stays opaque until the last step hides it.
void NoticeWindow::on_timer(uintptr_t id) {
    // The hold timer fires once: it is killed on its first tick and replaced by the repeating fade
    // timer.
    if (id == kHoldTimer) {
        kill_timer(kHoldTimer);
        set_timer(kFadeTimer, kFadeStepMs);
        return;
    }
    if (id != kFadeTimer) {
        return;
    }
    // With 8 steps, steps 1 to 7 set the opacity to 224, 192, 160, 128, 96, 64 and 32, and step 8
    // hides the window. That is 320 ms of fade after the hold.
    ++fade_step_;
    if (fade_step_ >= kFadeSteps) {
        kill_timer(kFadeTimer);
        show(false);
        return;
    }
    platform::set_window_opacity(*this, static_cast<uint8_t>(255 - 255 * fade_step_ / kFadeSteps));
}

} // namespace traynotifier
