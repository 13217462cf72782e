/*
 * Buffers drawing of one area in a bitmap, copied to the target on destruction.
 */
#include "ui/controls/MyMemDC.h"

CMyMemDC::CMyMemDC(platform::Canvas& target, const platform::Rect& area)
    : target_(target), area_(area), bitmap_(area.size()), canvas_(bitmap_) {
    canvas_.translate(-area.left, -area.top);
}

CMyMemDC::~CMyMemDC() {
    target_.copy(bitmap_, area_.top_left());
}
