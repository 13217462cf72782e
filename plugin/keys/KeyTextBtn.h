#pragma once

#include "ui/skin/BitmapBtn.h"

// A skinned button whose caption is a key name text: the names write an ampersand as "&&", the
// way captions escape it, and the button shows it as one.
class CKeyTextBtn : public CBitmapBtn {
protected:
    CaptionStyle ShownCaption() const override;
};
