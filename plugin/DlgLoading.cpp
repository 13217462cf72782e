/*
 * Shows an animated wait pop-up while blocking until an answer message or a time-out arrives.
 * CreateDialog makes the window hidden, loads the picture, sizes the window to it, centres it and
 * keys out the face colour. DoModal disables the owner's top-level window, starts a frame thread
 * and a one-shot timer, and runs the modal loop. After the loop it stops the thread, re-enables
 * the owner, and destroys the window, so a later DoModal builds the window again. Frame changes
 * arrive as kMsgNextFrame and only update the frame index before repainting.
 */
#include "plugin/DlgLoading.h"

#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "platform/window/ControlLook.h"
#include "platform/window/DisplaySink.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/VirtualKeys.h"
#include "plugin/LoadingResource.h"
#include "suite/Messages.h"
#include "suite/Titles.h"

namespace msg = platform::msg;

namespace {

// Timer id for the answer time-out.
constexpr uintptr_t kTimeoutTimer = 1;

// Catches key-up as well as key-down, so neither half of the keystroke reaches the default dialog
// handling.
bool IsEnterOrEscape(const platform::Message& message) {
    const bool key = message.message == msg::key_down || message.message == msg::key_up;
    return key && (message.wparam == platform::vk::enter || message.wparam == platform::vk::escape);
}

} // namespace

CDlgLoading::CDlgLoading(platform::Window* owner) : owner_(owner) {}

CDlgLoading::~CDlgLoading() {
    destroy();
}

// The window is created with an empty rectangle and resized only once the picture is known. It
// takes the owner's module so that it belongs with its owner.
bool CDlgLoading::CreateDialog() {
    set_popup(true);
    set_module(owner_ ? owner_->module() : nullptr);
    if (!create(nullptr, suite::kWaitDialogTitle, {0, 0, 0, 0}, false)) {
        return false;
    }
    LoadAnimation();
    set_rect(platform::Rect::from_size(animation_.size()));
    CenterOverOwner();
    set_color_key(platform::look::kFace);
    return true;
}

void CDlgLoading::LoadAnimation() {
    if (std::optional<platform::Picture> picture = platform::decode_picture(Gif2Resource())) {
        animation_ = std::move(*picture);
    }
}

// Uses the owner's top-level rectangle only when the owner is alive and shown, and the work area
// otherwise. Example: a 1920x1040 area and a 200x100 picture put the dialog at (860, 470).
void CDlgLoading::CenterOverOwner() {
    const bool over_owner = owner_ && owner_->alive() && owner_->shown_in_tree();
    const platform::Rect area =
        over_owner ? owner_->top_level()->screen_rect() : platform::screen_work_area();
    const platform::Size size = rect().size();
    set_rect(platform::Rect::from_xywh(area.left + (area.width() - size.width) / 2,
                                       area.top + (area.height() - size.height) / 2, size.width,
                                       size.height));
}

// A creation failure reports kTimedOut. The owner is re-enabled only if this call disabled it and
// it still exists, and any result other than kAnswered maps to kTimedOut.
int CDlgLoading::DoModal() {
    if (!alive() && !CreateDialog()) {
        return kTimedOut;
    }
    platform::Window* owner_top = owner_ ? owner_->top_level() : nullptr;
    const bool owner_was_enabled = owner_top && owner_top->enabled();
    if (owner_was_enabled) {
        owner_top->enable(false);
    }
    show(true);
    StartAnimation();
    set_timer(kTimeoutTimer, kAnswerTimeoutMs);
    const int result = run_modal();
    animator_.Stop();
    if (owner_was_enabled && owner_top->alive()) {
        owner_top->enable(true);
    }
    destroy();
    return result == kAnswered ? kAnswered : kTimedOut;
}

// The animator starts nothing when there are fewer than two frames, so a still picture causes no
// thread.
void CDlgLoading::StartAnimation() {
    std::vector<int> delays;
    for (const platform::Picture::Frame& frame : animation_.frames) {
        delays.push_back(frame.delay_ms);
    }
    animator_.Start(handle(), std::move(delays));
}

void CDlgLoading::paint(platform::Canvas& canvas) {
    if (animation_.frames.empty()) {
        return;
    }
    // shown_frame_ is only set after the bounds check in window_proc, so this index stays within
    // the frames.
    canvas.copy(animation_.frames[static_cast<size_t>(shown_frame_)].bitmap, {0, 0});
}

std::optional<platform::Color> CDlgLoading::background() const {
    return platform::look::kFace;
}

bool CDlgLoading::pre_translate_message(const platform::Message& message) {
    return IsEnterOrEscape(message) || Window::pre_translate_message(message);
}

// Close is ignored, so only the answer or the timer can end the wait.
platform::LResult CDlgLoading::window_proc(uint32_t message, platform::WParam wparam,
                                           platform::LParam lparam) {
    switch (message) {
    case suite::kMsgFullUpload:
        end_modal(kAnswered);
        return 0;
    case suite::kMsgNextFrame:
        if (wparam < animation_.frames.size()) {
            shown_frame_ = static_cast<int>(wparam);
            invalidate();
        }
        return 0;
    case msg::timer:
        if (wparam == kTimeoutTimer) {
            // The timer is killed before the loop ends, making it one-shot.
            kill_timer(kTimeoutTimer);
            end_modal(kTimedOut);
        }
        return 0;
    case msg::close:
        return 0;
    case msg::destroy:
        // The thread is stopped before the base handles destroy, so it cannot post frames to a
        // window that is going away.
        animator_.Stop();
        return Window::window_proc(message, wparam, lparam);
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}
