#pragma once

#include "platform/window/Window.h"
#include "ui/controls/SliderGeometry.h"
#include "ui/skin/SkinSet.h"

#include <string_view>

// A horizontal slider made of pictures: a track (the faces under its rectangle, the part left of
// the thumb from the down picture) and a thumb picture. Dragging the thumb posts 0x470 to the
// owner with (value, identifier) whenever the value changes, and once more on release.
class CPngHSliderBar : public platform::Window {
public:
    static constexpr uint32_t kValueChanged = 0x470;
    static constexpr int kDefaultId = 10000;

    bool Create(platform::Window& owner, const platform::Rect& rect, int id = kDefaultId);
    // Thumb pictures, taken whole: normal, pressed and under the pointer (either of the last two
    // may be empty and then shows the normal one).
    void SetThumbs(platform::Bitmap normal, platform::Bitmap pressed = {},
                   platform::Bitmap hover = {});
    void SetTrackFaces(platform::Bitmap normal, platform::Bitmap filled);
    // Sets the range and clamps the value into it.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    int Value() const { return value_; }
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }

    void paint(platform::Canvas& canvas) override;
    std::optional<platform::Color> background() const override { return std::nullopt; }
    platform::LResult window_proc(uint32_t message, platform::WParam wparam,
                                  platform::LParam lparam) override;

private:
    SliderTrack Track() const;
    platform::Rect ThumbRect() const;
    // The point in the owner's coordinates, where the track is measured.
    int OwnerX(platform::LParam lparam) const;
    void OnMove(platform::LParam lparam);
    void OnRelease(platform::LParam lparam);
    void Report(int value);
    const platform::Bitmap& ThumbPicture() const;

    platform::Bitmap thumb_;
    platform::Bitmap thumb_pressed_;
    platform::Bitmap thumb_hover_;
    platform::Bitmap track_;
    platform::Bitmap track_filled_;
    int minimum_ = 0;
    int maximum_ = 10;
    int value_ = 0;
    bool dragging_ = false;
    bool over_thumb_ = false;
};

// Sets a slider up from its layout item of the button description (like a skinned button): its
// rectangle, track faces cut from the skin set's normal and down pictures there, the thumbs,
// identifier 10000 and the range 0 to 3.
bool SetUpSliderBar(CPngHSliderBar& slider, std::u16string_view section, std::u16string_view item,
                    platform::Window& owner, const SkinSet& skins, platform::Bitmap thumb,
                    platform::Bitmap thumb_pressed = {}, platform::Bitmap thumb_hover = {});
