#pragma once

// The value of a picture slider under a point, apart from any window.
struct SliderTrack {
    int left = 0;
    int width = 0;
    int thumb_width = 0;
    int minimum = 0;
    int maximum = 10;
};

// The thumb's centre is put at x: past the far end of the track gives the maximum, before the
// first half thumb the minimum, otherwise the nearest step, never outside the range. A track no
// wider than its thumb, or an empty range, gives the minimum.
int SliderValueAt(const SliderTrack& track, int x);
// The left edge of the thumb showing value (clamped into the range), relative to the track.
int SliderThumbOffset(const SliderTrack& track, int value);
