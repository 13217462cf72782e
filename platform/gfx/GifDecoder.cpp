#include "platform/gfx/ImageCodecs.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>

// GIF through giflib's record-by-record interface, so that every size is checked before
// anything is allocated for it. Frames are composed on a canvas of the screen size the way
// viewers show them: each frame's disposal is applied before the next one is drawn.
namespace platform {

namespace {

// Delays of 0 and 10 ms are what viewers show as 100 ms; a shorter frame would spin a player.
constexpr int kMinDelayCs = 2;
constexpr int kDefaultDelayMs = 100;
constexpr size_t kMaxFrames = 4096;
constexpr int kInterlaceStart[] = {0, 4, 2, 1};
constexpr int kInterlaceStep[] = {8, 8, 4, 2};

struct MemoryInput {
    std::span<const uint8_t> data;
    size_t at = 0;
};

int read_memory(GifFileType* gif, GifByteType* out, int length) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    size_t count =
        std::min(static_cast<size_t>(std::max(length, 0)), input->data.size() - input->at);
    if (count > 0) {
        std::memcpy(out, input->data.data() + input->at, count);
    }
    input->at += count;
    return static_cast<int>(count);
}

class GifReader {
public:
    explicit GifReader(GifFileType* gif) : gif_(gif) {
        control_.TransparentColor = NO_TRANSPARENT_COLOR;
    }

    // Reads every record; false when the file is damaged before its first complete frame.
    bool run() {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif_, &type) == GIF_ERROR) {
                return !picture_.frames.empty();
            }
            bool ok = type == IMAGE_DESC_RECORD_TYPE  ? read_frame()
                      : type == EXTENSION_RECORD_TYPE ? read_extension()
                                                      : false;
            if (!ok || type == TERMINATE_RECORD_TYPE) {
                return !picture_.frames.empty();
            }
        }
    }
    Picture take() { return std::move(picture_); }

private:
    bool frame_allowed(const GifImageDesc& desc);
    bool read_frame();
    bool read_pixels(std::vector<GifByteType>& indices);
    void draw(const std::vector<GifByteType>& indices, const ColorMapObject* colors);
    void dispose_previous();
    bool read_extension();
    void read_loop_count(GifByteType* block);

    GifFileType* gif_;
    Bitmap canvas_;  // the screen, transparent at first
    Bitmap before_;  // the canvas before the last frame, for "restore to previous"
    Rect last_area_; // where the last frame was drawn
    int last_disposal_ = DISPOSAL_UNSPECIFIED;
    GraphicsControlBlock control_{};
    int64_t decoded_pixels_ = 0;
    Picture picture_;
};

// Keeps every frame, all frames together and the work of decoding them within the limits.
bool GifReader::frame_allowed(const GifImageDesc& desc) {
    decoded_pixels_ += int64_t{desc.Width} * desc.Height;
    int64_t kept = int64_t{gif_->SWidth} * gif_->SHeight * (picture_.frames.size() + 1);
    return picture_size_allowed(desc.Width, desc.Height) &&
           decoded_pixels_ <= kMaxAnimationPixels && kept <= kMaxAnimationPixels &&
           picture_.frames.size() < kMaxFrames;
}

bool GifReader::read_frame() {
    if (DGifGetImageDesc(gif_) == GIF_ERROR) {
        return false;
    }
    const GifImageDesc& desc = gif_->Image;
    if (!frame_allowed(desc)) {
        return false;
    }
    std::vector<GifByteType> indices(static_cast<size_t>(desc.Width) * desc.Height);
    if (!read_pixels(indices)) {
        return false;
    }
    if (canvas_.is_empty()) {
        canvas_ = Bitmap(gif_->SWidth, gif_->SHeight); // only once a frame has been read
    }
    dispose_previous();
    if (control_.DisposalMode == DISPOSE_PREVIOUS) {
        before_ = canvas_;
    }
    draw(indices, desc.ColorMap != nullptr ? desc.ColorMap : gif_->SColorMap);
    int delay = control_.DelayTime < kMinDelayCs ? kDefaultDelayMs : control_.DelayTime * 10;
    picture_.frames.push_back({canvas_, delay});
    last_area_ = Rect::from_xywh(desc.Left, desc.Top, desc.Width, desc.Height);
    last_disposal_ = control_.DisposalMode;
    control_ = {};
    control_.TransparentColor = NO_TRANSPARENT_COLOR;
    return true;
}

bool GifReader::read_pixels(std::vector<GifByteType>& indices) {
    const GifImageDesc& desc = gif_->Image;
    for (int pass = 0; pass < (desc.Interlace ? 4 : 1); ++pass) {
        int start = desc.Interlace ? kInterlaceStart[pass] : 0;
        int step = desc.Interlace ? kInterlaceStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step) {
            GifByteType* row = indices.data() + static_cast<size_t>(y) * desc.Width;
            if (DGifGetLine(gif_, row, desc.Width) == GIF_ERROR) {
                return false;
            }
        }
    }
    return true;
}

void GifReader::dispose_previous() {
    if (last_disposal_ == DISPOSE_BACKGROUND) {
        Rect area = last_area_.intersected(canvas_.bounds());
        for (int y = area.top; y < area.bottom; ++y) {
            std::fill(canvas_.row(y) + area.left, canvas_.row(y) + area.right, 0);
        }
    } else if (last_disposal_ == DISPOSE_PREVIOUS && !before_.is_empty()) {
        canvas_ = before_;
    }
}

// Draws the frame's opaque pixels; indices outside the colour table draw black.
void GifReader::draw(const std::vector<GifByteType>& indices, const ColorMapObject* colors) {
    const GifImageDesc& desc = gif_->Image;
    Rect frame = Rect::from_xywh(desc.Left, desc.Top, desc.Width, desc.Height);
    Rect area = frame.intersected(canvas_.bounds());
    for (int y = area.top; y < area.bottom; ++y) {
        const GifByteType* in = indices.data() + static_cast<size_t>(y - frame.top) * desc.Width;
        for (int x = area.left; x < area.right; ++x) {
            int index = in[x - frame.left];
            if (index == control_.TransparentColor) {
                continue;
            }
            Pixel p = 0xFF000000u;
            if (colors != nullptr && index < colors->ColorCount) {
                const GifColorType& c = colors->Colors[index];
                p |= (c.Red << 16) | (c.Green << 8) | c.Blue;
            }
            canvas_.row(y)[x] = p;
        }
    }
}

bool GifReader::read_extension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_, &code, &block) == GIF_ERROR) {
        return false;
    }
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        DGifExtensionToGCB(block[0], block + 1, &control_);
    }
    bool looping = code == APPLICATION_EXT_FUNC_CODE && block != nullptr && block[0] == 11 &&
                   (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                    std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
    while (block != nullptr) {
        if (DGifGetExtensionNext(gif_, &block) == GIF_ERROR) {
            return false;
        }
        if (looping && block != nullptr) {
            read_loop_count(block);
        }
    }
    return true;
}

// The looping sub-block: length 3, identifier 1, count (little-endian).
void GifReader::read_loop_count(GifByteType* block) {
    if (block[0] >= 3 && block[1] == 1) {
        picture_.loop_count = block[2] | (block[3] << 8);
    }
}

} // namespace

std::optional<Picture> decode_gif(std::span<const uint8_t> data) {
    MemoryInput input{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, read_memory, &error);
    if (gif == nullptr) {
        return std::nullopt;
    }
    // The file is closed however the reading ends, also when memory runs out.
    const std::unique_ptr<GifFileType, void (*)(GifFileType*)> open(gif, [](GifFileType* file) {
        int ignored = 0;
        DGifCloseFile(file, &ignored);
    });
    if (!picture_size_allowed(gif->SWidth, gif->SHeight)) {
        return std::nullopt;
    }
    GifReader reader(gif);
    return reader.run() ? std::optional<Picture>(reader.take()) : std::nullopt;
}

} // namespace platform
