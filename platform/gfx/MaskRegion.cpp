#include "platform/gfx/MaskRegion.h"

namespace platform {

namespace {

constexpr Pixel kWhite = 0xFFFFFF;

// Collects rectangles and unites them with the region a block at a time.
class BlockBuilder {
public:
    void add(const Rect& rect) {
        block_.push_back(rect);
        if (block_.size() == kMaskBlockSize) {
            flush();
        }
    }
    Region finish() {
        flush();
        return std::move(region_);
    }

private:
    void flush() {
        region_.unite(Region::from_rects(block_));
        block_.clear();
    }

    Region region_;
    std::vector<Rect> block_;
};

// Adds the runs of non-white pixels of one row.
void add_row_runs(const Pixel* row, int width, int y, BlockBuilder& builder) {
    int x = 0;
    while (x < width) {
        while (x < width && pixel_rgb(row[x]) == kWhite) {
            ++x;
        }
        int start = x;
        while (x < width && pixel_rgb(row[x]) != kWhite) {
            ++x;
        }
        if (x > start) {
            builder.add({start, y, x, y + 1});
        }
    }
}

} // namespace

Region region_from_mask(const Bitmap& mask) {
    BlockBuilder builder;
    for (int y = 0; y < mask.height(); ++y) {
        add_row_runs(mask.row(y), mask.width(), y, builder);
    }
    return builder.finish();
}

} // namespace platform
