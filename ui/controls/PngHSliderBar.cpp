/*
 * Draws a slider from pictures and turns pointer drags into values. SliderTrack is measured in the
 * owner's coordinates, because its left edge is the window's position in its parent, while
 * ThumbRect is client-relative for painting and hover tests. A press anywhere on the control
 * starts a drag and takes the capture. Each move that changes the value posts kValueChanged, and
 * the release posts once more.
 */
#include "ui/controls/PngHSliderBar.h"

#include "platform/gfx/Canvas.h"
#include "platform/window/Input.h"
#include "platform/window/MessageNumbers.h"
#include "platform/window/Params.h"
#include "ui/skin/SetUpSkinButton.h"

#include <algorithm>

namespace msg = platform::msg;

bool CPngHSliderBar::Create(platform::Window& owner, const platform::Rect& rect, int id) {
    set_id(id);
    return create(&owner, u"", rect, true);
}

void CPngHSliderBar::SetThumbs(platform::Bitmap normal, platform::Bitmap pressed,
                               platform::Bitmap hover) {
    thumb_ = std::move(normal);
    thumb_pressed_ = std::move(pressed);
    thumb_hover_ = std::move(hover);
    invalidate();
}

void CPngHSliderBar::SetTrackFaces(platform::Bitmap normal, platform::Bitmap filled) {
    track_ = std::move(normal);
    track_filled_ = std::move(filled);
    invalidate();
}

void CPngHSliderBar::SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    // A maximum below the minimum is raised to it, so SetRange(5, 2) gives 5 to 5; the value is
    // then clamped into the new range.
    maximum_ = std::max(minimum, maximum);
    SetValue(value_);
}

void CPngHSliderBar::SetValue(int value) {
    value_ = std::clamp(value, minimum_, maximum_);
    invalidate();
}

SliderTrack CPngHSliderBar::Track() const {
    // SliderThumbOffset answers relative to left, which keeps the thumb rectangle client-relative.
    return {rect().left, rect().width(), thumb_.width(), minimum_, maximum_};
}

platform::Rect CPngHSliderBar::ThumbRect() const {
    const int left = SliderThumbOffset(Track(), value_);
    // Centred vertically; a thumb taller than the control gets a negative top.
    const int top = (rect().height() - thumb_.height()) / 2;
    return platform::Rect::from_xywh(left, top, thumb_.width(), thumb_.height());
}

const platform::Bitmap& CPngHSliderBar::ThumbPicture() const {
    if (dragging_ && !thumb_pressed_.is_empty()) {
        return thumb_pressed_;
    }
    return over_thumb_ && !thumb_hover_.is_empty() ? thumb_hover_ : thumb_;
}

void CPngHSliderBar::paint(platform::Canvas& canvas) {
    canvas.copy(track_, {0, 0});
    const platform::Rect thumb = ThumbRect();
    // The filled face is shown up to the thumb's centre: a thumb at 30 that is 20 wide fills 40
    // pixels.
    const int filled = thumb.left + thumb.width() / 2;
    canvas.copy(track_filled_, {0, 0, filled, track_filled_.height()}, {0, 0});
    canvas.blend(ThumbPicture(), thumb.top_left());
}

int CPngHSliderBar::OwnerX(platform::LParam lparam) const {
    return platform::point_of(lparam).x + rect().left;
}

platform::LResult CPngHSliderBar::window_proc(uint32_t message, platform::WParam wparam,
                                              platform::LParam lparam) {
    switch (message) {
    case msg::left_button_down:
        // The press alone leaves the value unchanged; it changes on the first move or on the
        // release.
        dragging_ = true;
        platform::input::set_capture(this);
        invalidate();
        return 0;
    case msg::mouse_move:
        OnMove(lparam);
        return 0;
    case msg::left_button_up:
        OnRelease(lparam);
        return 0;
    case msg::capture_changed:
        // Losing the capture ends a drag without a report.
        dragging_ = false;
        invalidate();
        return 0;
    default:
        return Window::window_proc(message, wparam, lparam);
    }
}

void CPngHSliderBar::OnMove(platform::LParam lparam) {
    // Hover is tracked whether or not a drag is under way.
    const bool over = ThumbRect().contains(platform::point_of(lparam));
    if (over != over_thumb_) {
        over_thumb_ = over;
        invalidate();
    }
    if (!dragging_) {
        return;
    }
    const int value = SliderValueAt(Track(), OwnerX(lparam));
    if (value != value_) {
        SetValue(value);
        Report(value_);
    }
}

void CPngHSliderBar::OnRelease(platform::LParam lparam) {
    if (!dragging_) {
        return;
    }
    // The release reports even when the value did not change; dragging_ is cleared before the
    // capture is let go, so a later capture_changed finds no drag to end.
    SetValue(SliderValueAt(Track(), OwnerX(lparam)));
    dragging_ = false;
    platform::input::release_capture();
    Report(value_);
}

void CPngHSliderBar::Report(int value) {
    if (parent() != nullptr) {
        parent()->post(kValueChanged, static_cast<platform::WParam>(value), id());
    }
}

bool SetUpSliderBar(CPngHSliderBar& slider, std::u16string_view section, std::u16string_view item,
                    platform::Window& owner, const SkinSet& skins, platform::Bitmap thumb,
                    platform::Bitmap thumb_pressed, platform::Bitmap thumb_hover) {
    const ButtonLayout layout = LookupButtonLayout(owner, skins, section, item);
    // The window is placed at the layout rectangle shifted by the skin set's offsets, but the
    // faces are cut at the unshifted rectangle.
    if (!slider.Create(owner, layout.rect.translated(skins.x_offset, skins.y_offset))) {
        return false;
    }
    const ButtonFaces faces = CutFaces(skins, layout.rect);
    slider.SetTrackFaces(faces.normal, faces.down);
    slider.SetThumbs(std::move(thumb), std::move(thumb_pressed), std::move(thumb_hover));
    slider.SetRange(0, 3);
    return true;
}
