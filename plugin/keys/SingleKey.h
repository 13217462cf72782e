#pragma once

#include "platform/gfx/Bitmap.h"
#include "plugin/keys/KeyCapture.h"
#include "plugin/keys/KeyTextBtn.h"
#include "ui/skin/BitmapBtn.h"
#include "ui/skin/OwnedDialog.h"

#include <memory>
#include <string>

class CXmlDocument;
class HookLibrary;
class KeyNames;

// What the single-key dialog reads: the plug-in's skin description ("Skins.xml"), the plug-in's
// folder (pictures under "Skins/", the input hook library) and the key names. Button layouts and
// captions come from the owner's module.
struct SingleKeyFiles {
    CXmlDocument* skins = nullptr;
    std::u16string folder;
    KeyNames* names = nullptr;
};

// The dialog that captures one key or a key combination for a key assignment. While it is open
// the input hook reports every key of the desktop to it; the field shows the keys held at the
// last press, and OK hands back their presses and releases. Enter is captured like any key and
// then ends the dialog as OK does; OK with nothing captured ends like Cancel, and Escape
// cancels. The result is 1 (OK) or 2 (cancel).
class CSingleKey : public COwnedDialog {
public:
    CSingleKey(platform::Window* owner, SingleKeyFiles files);
    ~CSingleKey() override;

    // Creates the window (not yet shown) with its pictures and buttons, placed over its owner,
    // and loads the input hook library.
    bool CreateDialog() override;

    // After OK: the 2n events of the n captured keys, and n.
    const KeyCapture::Events& Events() const { return events_; }
    size_t KeyCount() const { return key_count_; }

    CBitmapBtn& OkButton() { return ok_; }
    CBitmapBtn& CancelButton() { return cancel_; }
    CKeyTextBtn& SelectButton() { return select_; }

    void paint(platform::Canvas& canvas) override;
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    void LoadPictures();
    void SetUpButtons();
    void OnHookKey(platform::WParam virtual_key, platform::LParam flags);
    void OnOk();
    void OnCommand(platform::LParam lparam);
    void StopHook();
    void OnEnterKey() override;

    SingleKeyFiles files_;
    std::unique_ptr<HookLibrary> hook_;
    bool hooked_ = false;
    KeyCapture capture_;
    KeyCapture::Events events_{};
    size_t key_count_ = 0;
    platform::Bitmap normal_;
    platform::Bitmap over_;
    platform::Bitmap down_;
    platform::Bitmap disabled_;
    CBitmapBtn title_;
    CKeyTextBtn select_;
    CBitmapBtn ok_;
    CBitmapBtn cancel_;
};
