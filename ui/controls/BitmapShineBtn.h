#pragma once

#include "ui/skin/BitmapBtn.h"

// A skinned button that blinks: while its timer runs, the down face and the shine face change
// places every second, so a checked button flashes (the macro recorder's record button).
class CBitmapShineBtn : public CBitmapBtn {
public:
    static constexpr uintptr_t kBlinkTimer = 1001;
    static constexpr uint32_t kBlinkPeriodMs = 1000;

    void SetShineFace(platform::Bitmap face) { shine_ = std::move(face); }
    const platform::Bitmap& ShineFace() const { return shine_; }
    void StartBlink() { set_timer(kBlinkTimer, kBlinkPeriodMs); }
    void StopBlink() { kill_timer(kBlinkTimer); }

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    platform::Bitmap shine_;
};
