#pragma once

#include "platform/window/Geometry.h"
#include "platform/window/Window.h"

// What every skinned pop-up does with its owner: it opens centred over the owner's top-level
// window (or the work area when the owner is not shown), and runs modally with the owner
// disabled, which is enabled and activated again afterwards.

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

    // Makes the window (not yet shown) with its pictures and controls, placed over its owner.
    virtual bool CreateDialog() = 0;
    // Shows the dialog, runs it modally with the owner disabled and answers kDialogOk or
    // kDialogCancel.
    int DoModal();

    bool pre_translate_message(const platform::Message& message) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

    // Where a dialog goes without a shown owner.
    static void SetWorkArea(const platform::Rect& area) { work_area_ = area; }

protected:
    platform::Window* Owner() const { return owner_; }
    // Centres the made window over its owner.
    void PlaceOverOwner() { CenterOverOwner(*this, owner_, work_area_); }
    virtual void OnEnterKey() { end_modal(kDialogOk); }
    virtual void OnEscapeKey() { end_modal(kDialogCancel); }

private:
    platform::Window* owner_;
    static inline platform::Rect work_area_{0, 0, 1920, 1080};
};
