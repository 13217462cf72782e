#pragma once

#include "platform/window/EditField.h"

// An edit field with fixed colours and font that tells its parent of every key release
// (message 0x1402 with the virtual-key code), so dialogs can react to Enter and the like.
class CClrEdit : public platform::EditField {
public:
    static constexpr uint32_t kKeyReleased = 0x1402;

    CClrEdit();
    bool Create(platform::Window& parent, int id, const platform::Rect& rect);
    // Colours as 0x00BBGGRR values.
    void SetColors(uint32_t text, uint32_t background);

    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    uint32_t text_ = 0xFFFFFF;
    uint32_t background_ = 0x000000;
};
