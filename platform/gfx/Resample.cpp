#include "platform/gfx/Resample.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kWeightBits = 14;
constexpr int kOne = 1 << kWeightBits;

// For one target position: the first source index and the fixed-point weights of the source
// pixels from there on.
struct Taps {
    int first = 0;
    std::vector<int> weights;
};

// Turns real weights into fixed-point ones that add up to exactly kOne.
Taps quantise(int first, const std::vector<double>& weights) {
    double sum = 0;
    for (double w : weights) {
        sum += w;
    }
    Taps taps{first, {}};
    int total = 0;
    for (double w : weights) {
        taps.weights.push_back(static_cast<int>(std::lround(w / sum * kOne)));
        total += taps.weights.back();
    }
    auto largest = std::max_element(taps.weights.begin(), taps.weights.end());
    *largest += kOne - total;
    return taps;
}

// Bilinear: the two source pixels around the target pixel's centre, clamped at the edges.
Taps enlarge_taps(int index, int source_length, double scale) {
    double centre = (index + 0.5) * scale - 0.5;
    double left = std::floor(centre);
    double fraction = centre - left;
    int i0 = std::clamp(static_cast<int>(left), 0, source_length - 1);
    int i1 = std::clamp(static_cast<int>(left) + 1, 0, source_length - 1);
    if (i0 == i1) {
        return {i0, {kOne}};
    }
    return quantise(i0, {1.0 - fraction, fraction});
}

// Area averaging: every source pixel the target pixel covers, weighted by how much it covers.
Taps reduce_taps(int index, int source_length, double scale) {
    double start = index * scale;
    double end = std::min((index + 1) * scale, static_cast<double>(source_length));
    int first = static_cast<int>(std::floor(start));
    int last = std::min(static_cast<int>(std::ceil(end)), source_length);
    std::vector<double> weights;
    for (int i = first; i < last; ++i) {
        weights.push_back(std::min(end, i + 1.0) - std::max(start, static_cast<double>(i)));
    }
    return quantise(first, weights);
}

// Taps for the target positions [visible_first, visible_last) of a target of target_length.
std::vector<Taps> axis_taps(int source_length, int target_length, int visible_first,
                            int visible_last) {
    double scale = static_cast<double>(source_length) / target_length;
    std::vector<Taps> result;
    result.reserve(visible_last - visible_first);
    for (int i = visible_first; i < visible_last; ++i) {
        result.push_back(target_length >= source_length ? enlarge_taps(i, source_length, scale)
                                                        : reduce_taps(i, source_length, scale));
    }
    return result;
}

// Sums pixels with weights; `at(k)` gives the k-th pixel.
template <typename At>
Pixel weigh(const Taps& taps, At at) {
    uint32_t sums[4] = {kOne / 2, kOne / 2, kOne / 2, kOne / 2};
    for (size_t k = 0; k < taps.weights.size(); ++k) {
        Pixel p = at(taps.first + static_cast<int>(k));
        uint32_t w = static_cast<uint32_t>(taps.weights[k]);
        for (int c = 0; c < 4; ++c) {
            sums[c] += ((p >> (8 * c)) & 0xFF) * w;
        }
    }
    Pixel result = 0;
    for (int c = 0; c < 4; ++c) {
        result |= std::min<uint32_t>(255, sums[c] >> kWeightBits) << (8 * c);
    }
    return result;
}

// Scales source rows [first_row, last_row) of `from` horizontally to the visible columns.
std::vector<Pixel> scale_rows(const Bitmap& source, const Rect& from,
                              const std::vector<Taps>& columns, int first_row, int last_row) {
    size_t width = columns.size();
    std::vector<Pixel> scaled(static_cast<size_t>(last_row - first_row) * width);
    for (int y = first_row; y < last_row; ++y) {
        const Pixel* row = source.row(from.top + y) + from.left;
        Pixel* out = scaled.data() + static_cast<size_t>(y - first_row) * width;
        for (size_t x = 0; x < width; ++x) {
            out[x] = weigh(columns[x], [row](int i) { return row[i]; });
        }
    }
    return scaled;
}

} // namespace

void resample(const Bitmap& source, const Rect& from, Bitmap& target, const Rect& placed,
              const Rect& visible, bool blend) {
    if (visible.is_empty()) {
        return;
    }
    std::vector<Taps> columns = axis_taps(from.width(), placed.width(), visible.left - placed.left,
                                          visible.right - placed.left);
    std::vector<Taps> rows = axis_taps(from.height(), placed.height(), visible.top - placed.top,
                                       visible.bottom - placed.top);
    // Scale the needed source rows horizontally first, then combine them vertically.
    int first_row = rows.front().first;
    int last_row = rows.back().first + static_cast<int>(rows.back().weights.size());
    std::vector<Pixel> scaled = scale_rows(source, from, columns, first_row, last_row);
    size_t width = columns.size();
    for (int y = 0; y < visible.height(); ++y) {
        Pixel* out = target.row(visible.top + y) + visible.left;
        for (size_t x = 0; x < width; ++x) {
            Pixel p = weigh(rows[y], [&](int i) { return scaled[(i - first_row) * width + x]; });
            out[x] = blend ? blend_over(out[x], p) : p;
        }
    }
}

} // namespace platform
