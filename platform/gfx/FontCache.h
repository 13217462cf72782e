#pragma once

#include "platform/gfx/Font.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcFontSet;
struct _FcPattern;

namespace platform {

// One rendered character: 8-bit coverage with its position relative to the pen on the baseline.
struct Glyph {
    int left = 0; // from the pen position to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int height = 0;
    int advance = 0; // pen movement in pixels
    std::vector<uint8_t> coverage;
};

// A font resolved to a face file and scaled to its height, with the glyphs rendered so far.
// Characters the face lacks come from fontconfig's fallback faces for the same request.
class ScaledFont {
public:
    // Takes ownership of the face and of the fontconfig request, which finds fallback faces.
    ScaledFont(FT_LibraryRec_* library, const Font& font, FT_FaceRec_* face, bool embolden,
               _FcPattern* request);
    ~ScaledFont();
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }
    // The glyph of a character; control characters are empty and do not advance.
    const Glyph& glyph(char32_t c);

private:
    void set_size(FT_FaceRec_* face) const;
    Glyph render(char32_t c);
    FT_FaceRec_* face_with(char32_t c, unsigned& index);
    FT_FaceRec_* fallback(int position);

    FT_LibraryRec_* library_;
    Font font_;
    FT_FaceRec_* face_;
    bool embolden_;
    _FcPattern* request_;
    _FcFontSet* fallbacks_ = nullptr;              // sorted on the first missing character
    std::map<int, FT_FaceRec_*> opened_fallbacks_; // by position in the fallback set
    int ascent_ = 0;
    int descent_ = 0;
    Glyph ascii_[128];
    bool ascii_ready_[128] = {};
    std::unordered_map<char32_t, Glyph> others_;
};

// The process's fonts: face lookups through fontconfig and scaled fonts with their glyphs, kept
// for the life of the process. Callers hold lock() while they use a ScaledFont.
class FontCache {
public:
    static FontCache& instance();
    ~FontCache();

    std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }
    // The scaled font for the request (the caller holds the lock); null when no face at all
    // can be found.
    ScaledFont* get(const Font& font);

private:
    FontCache();
    std::unique_ptr<ScaledFont> resolve(const Font& font);

    std::mutex mutex_;
    FT_LibraryRec_* library_ = nullptr;
    std::vector<std::pair<Font, std::unique_ptr<ScaledFont>>> fonts_;
};

} // namespace platform
