#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

#include <string_view>

// What every skinned pop-up does with its owner: it opens centred over the owner's top-level
// window (or the work area when the owner is not shown) and kept inside the work area, and runs
// modally with that top-level window disabled, which is enabled and activated again afterwards.
// The window manager knows it as the owner's modal dialog and keeps it above the owner.

void CenterOverOwner(platform::Window& dialog, platform::Window* owner,
                     const platform::Rect& work_area);
// Shows the dialog and runs its modal loop; answers the loop's result.
int RunOwnedModal(platform::Window& dialog, platform::Window* owner);

// The results of a skinned dialog.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The base of the suite's skinned modal dialogs: made on demand, run over the owner, destroyed
// afterwards. Enter and Escape end it as OK and Cancel unless a dialog says otherwise, closing it
// cancels, and a press on its background drags it by its (missing) title bar.
class COwnedDialog : public platform::Window {
public:
    explicit COwnedDialog(platform::Window* owner) : owner_(owner) {}

    // Makes the window (not yet shown) with its pictures and controls.
    virtual bool CreateDialog() = 0;
    // Places the dialog over its owner, shows it, runs it modally with the owner disabled and
    // answers kDialogOk or kDialogCancel.
    int DoModal();

    bool pre_translate_message(const platform::Message& message) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

protected:
    platform::Window* Owner() const { return owner_; }
    // Makes the hidden top-level window with the title. It belongs to module, or without one to
    // its owner's module, so that its buttons read that module's files.
    bool CreateOwnedWindow(std::u16string_view title, platform::WindowModule* module = nullptr);
    virtual void OnEnterKey() { end_modal(kDialogOk); }
    virtual void OnEscapeKey() { end_modal(kDialogCancel); }
    // Gives the field the keyboard focus delay_ms after this call, once the dialog shows: a
    // focus set before the window manager maps the dialog would be lost.
    void FocusWhenShown(platform::Window& field, uint32_t delay_ms);

private:
    // Far from the timers the dialogs number themselves.
    static constexpr uintptr_t kFocusTimer = 0xF0C5;

    platform::Window* owner_;
    platform::Window* focus_field_ = nullptr;
};
