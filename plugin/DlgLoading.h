#pragma once

#include "platform/gfx/Picture.h"
#include "platform/window/Window.h"
#include "plugin/FrameAnimator.h"

#include <cstdint>
#include <optional>

// The wait dialog "DLGLoading" shown while the agent uploads the settings: a layered pop-up that
// shows only the pixels of its animated picture, run modally until the agent posts
// suite::kMsgFullUpload to it. Enter and Escape cannot dismiss it. When no answer comes within
// kAnswerTimeoutMs it ends by itself, so a page never hangs on an agent that died mid-upload.
class CDlgLoading : public platform::Window {
public:
    // The result when the agent answered.
    static constexpr int kAnswered = -1;
    // The result when the time-out ended the wait.
    static constexpr int kTimedOut = 0;
    // Longer than a full upload with ten macros plus the agent's 8 s read wait.
    static constexpr uint32_t kAnswerTimeoutMs = 20000;

    explicit CDlgLoading(platform::Window* owner);
    ~CDlgLoading() override;

    // Creates the window (not shown) sized to the picture and centred over the owner.
    bool CreateDialog();
    // Shows the dialog with its owner disabled and waits: kAnswered or kTimedOut.
    int DoModal();

    const platform::Picture& Animation() const { return animation_; }
    const CFrameAnimator& Animator() const { return animator_; }
    int ShownFrame() const { return shown_frame_; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override;
    bool pre_translate_message(const platform::Message& message) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void LoadAnimation();
    void CenterOverOwner();
    void StartAnimation();

    platform::Window* owner_;
    platform::Picture animation_;
    CFrameAnimator animator_;
    int shown_frame_ = 0;
};
