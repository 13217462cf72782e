/*
 * Maps between pointer positions and slider values for a thumb whose left edge runs over travel =
 * width minus thumb_width, split into maximum minus minimum steps.
 */
#include "ui/controls/SliderGeometry.h"

#include <algorithm>

int SliderValueAt(const SliderTrack& track, int x) {
    const int travel = track.width - track.thumb_width;
    const int steps = track.maximum - track.minimum;
    if (travel <= 0 || steps <= 0) {
        return track.minimum;
    }
    const int offset = x - track.thumb_width / 2 - track.left;
    if (offset > travel) {
        return track.maximum;
    }
    if (offset < track.thumb_width / 2) {
        return track.minimum;
    }
    const double step_width = static_cast<double>(travel) / steps;
    // Rounded to the nearest step. With left 0, width 120, thumb 20 and range 0 to 4, a step is 25
    // pixels; x = 60 gives offset 50 and value 2, and SliderThumbOffset(2) gives 50 back.
    const int value = track.minimum + static_cast<int>(offset / step_width + 0.5);
    return std::min(value, track.maximum);
}

int SliderThumbOffset(const SliderTrack& track, int value) {
    const int travel = track.width - track.thumb_width;
    const int steps = track.maximum - track.minimum;
    if (travel <= 0 || steps <= 0) {
        return 0;
    }
    const int clamped = std::clamp(value, track.minimum, track.maximum);
    return static_cast<int>(static_cast<double>(clamped - track.minimum) * travel / steps + 0.5);
}
