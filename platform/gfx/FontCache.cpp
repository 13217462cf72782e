/*
 * Turns Font requests into FreeType faces through fontconfig and renders glyphs when they are
 * first needed. FontCache owns the FreeType library and a list of ScaledFonts, searched linearly
 * by Font equality. resolve builds a fontconfig pattern, opens the best match and gives the face
 * and the pattern to a new ScaledFont. A ScaledFont sizes its face once and caches each rendered
 * character, ASCII in a fixed array and the rest in a hash map. A character missing from the main
 * face triggers a one-time fontconfig sort of fallback faces, which are opened one by one as
 * needed and kept until the font is destroyed.
 */
#include "platform/gfx/FontCache.h"

#include "platform/base/Log.h"
#include "platform/base/Text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Weight used when a request gives zero or a negative weight, in OpenType units.
constexpr int kDefaultWeight = 400;
// Height magnitudes above this are clamped in set_size.
constexpr int kMaxHeight = 1000;

// Returns null when the pattern names no file or FreeType cannot open it; a pattern without an
// index leaves 0, the first face in the file.
FT_Face open_face(FT_Library library, FcPattern* pattern) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) {
        return nullptr;
    }
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) {
        return nullptr;
    }
    return face;
}

// Copies the rendered bitmap of the glyph slot into coverage bytes (one-bit bitmaps expand).
void copy_coverage(const FT_Bitmap& bitmap, Glyph& glyph) {
    // Coverage is packed tightly at width bytes per row, whatever FreeType's pitch. In mono mode
    // each byte holds 8 pixels, most significant bit first; x = 10 reads mask 0x80 >> 2 = 0x20 of
    // byte 1.
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* out = glyph.coverage.data() + static_cast<size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 255 : 0;
            } else {
                out[x] = row[x];
            }
        }
    }
}

// The fontconfig request for a font: family, weight, upright.
FcPattern* request_pattern(const Font& font) {
    FcPattern* pattern = FcPatternCreate();
    // An empty face asks fontconfig for the generic sans-serif family.
    std::string family = font.face.empty() ? "sans-serif" : utf16_to_utf8(font.face);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Weights above 1000 are clamped and converted from the OpenType scale to fontconfig's.
    int weight = font.weight <= 0 ? kDefaultWeight : std::min(font.weight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Substitutions are applied before matching; the same pattern is later reused to sort fallback
    // faces.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

} // namespace

ScaledFont::ScaledFont(FT_Library library, const Font& font, FT_Face face, bool embolden,
                       FcPattern* request)
    : library_(library), font_(font), face_(face), embolden_(embolden), request_(request) {
    set_size(face_);
    const FT_Size_Metrics& metrics = face_->size->metrics;
    // Metrics are 26.6 fixed point; adding 32 and shifting by 6 rounds to the nearest pixel, e.g.
    // 800 (12.5 px) becomes 13.
    ascent_ = static_cast<int>((metrics.ascender + 32) >> 6);
    // With a negative, em-size height, the face's own rounded descent is kept.
    int descent = static_cast<int>((-metrics.descender + 32) >> 6);
    // A cell height is kept exactly, so that vertical centring is predictable.
    descent_ = font_.height > 0 ? std::max(0, font_.height - ascent_) : descent;
}

// Releases the main face, each fallback that opened (entries that failed to open are null), the
// sorted fallback set and the request pattern.
ScaledFont::~ScaledFont() {
    FT_Done_Face(face_);
    for (auto& [position, face] : opened_fallbacks_) {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    if (fallbacks_ != nullptr) {
        FcFontSetDestroy(fallbacks_);
    }
    FcPatternDestroy(request_);
}

// A positive height is the cell height (ascender minus descender), a negative one the em size.
void ScaledFont::set_size(FT_Face face) const {
    // Zero falls back to 14 and is sent in 26.6 units, so 14 becomes 896. REAL_DIM asks for the
    // full ascender-to-descender height, NOMINAL for the em size.
    int height = std::clamp(font_.height == 0 ? 14 : font_.height, -kMaxHeight, kMaxHeight);
    FT_Size_RequestRec request{};
    request.type = height > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL;
    request.height = static_cast<FT_Long>(std::abs(height)) * 64;
    // When sizing fails on a face with fixed bitmap sizes, its first strike is selected instead.
    if (FT_Request_Size(face, &request) != 0 && face->num_fixed_sizes > 0) {
        FT_Select_Size(face, 0);
    }
}

const Glyph& ScaledFont::glyph(char32_t c) {
    // References stay valid: ascii_ is a fixed array, and unordered_map elements do not move when
    // the map grows.
    if (c < 128) {
        if (!ascii_ready_[c]) {
            ascii_[c] = render(c);
            ascii_ready_[c] = true;
        }
        return ascii_[c];
    }
    auto found = others_.find(c);
    if (found == others_.end()) {
        found = others_.emplace(c, render(c)).first;
    }
    return found->second;
}

Glyph ScaledFont::render(char32_t c) {
    Glyph glyph;
    // C0 controls and DEL get an empty glyph with zero advance.
    if (c < 0x20 || c == 0x7F) {
        return glyph;
    }
    unsigned index = 0;
    FT_Face face = face_with(c, index);
    // On failure the glyph returns as filled so far: no advance if loading fails, an advance but
    // no bitmap if rendering fails.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) {
        return glyph;
    }
    // Synthetic bold applies only to the main face, whose match produced the embolden flag.
    if (embolden_ && face == face_) {
        FT_GlyphSlot_Embolden(face->glyph);
    }
    FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return glyph;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    copy_coverage(slot->bitmap, glyph);
    return glyph;
}

// The face that has the character: the font's own, else the first fallback that has it, else the
// font's own missing-character glyph.
FT_Face ScaledFont::face_with(char32_t c, unsigned& index) {
    // Index 0 is FreeType's missing glyph, so a nonzero index means the main face covers c.
    index = FT_Get_Char_Index(face_, c);
    if (index != 0) {
        return face_;
    }
    if (fallbacks_ == nullptr) {
        FcResult result = FcResultNoMatch;
        // Sorted once, on the first missing character; if sorting fails an empty set is stored so
        // the sort is not retried.
        fallbacks_ = FcFontSort(nullptr, request_, FcTrue, nullptr, &result);
        if (fallbacks_ == nullptr) {
            fallbacks_ = FcFontSetCreate();
        }
    }
    for (int i = 0; i < fallbacks_->nfont; ++i) {
        FcCharSet* charset = nullptr;
        // Fallbacks whose charset lacks c are skipped without being opened.
        if (FcPatternGetCharSet(fallbacks_->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, c)) {
            continue;
        }
        FT_Face face = fallback(i);
        if (face != nullptr && (index = FT_Get_Char_Index(face, c)) != 0) {
            return face;
        }
    }
    // When no face covers c, glyph 0 of the main face is used.
    index = 0;
    return face_;
}

FT_Face ScaledFont::fallback(int position) {
    auto found = opened_fallbacks_.find(position);
    if (found != opened_fallbacks_.end()) {
        return found->second;
    }
    FT_Face face = open_face(library_, fallbacks_->fonts[position]);
    if (face != nullptr) {
        // Fallback faces get the same size request as the main face.
        set_size(face);
    }
    // A failed open is stored as null, so each position is tried only once.
    opened_fallbacks_[position] = face;
    return face;
}

FontCache& FontCache::instance() {
    // Built on first use; the language guarantees a single construction even if the first calls
    // come from several threads.
    static FontCache cache;
    return cache;
}

FontCache::FontCache() {
    if (FT_Init_FreeType(&library_) != 0) {
        // With no library every resolve returns null, so get hands callers null.
        log::error("FreeType could not be initialised; text is not drawn");
        library_ = nullptr;
    }
}

FontCache::~FontCache() {
    // Fonts are destroyed first because their faces belong to the library released next.
    fonts_.clear();
    if (library_ != nullptr) {
        FT_Done_FreeType(library_);
    }
    // Releases fontconfig's configuration, which it would otherwise leave allocated at exit.
    FcFini();
}

ScaledFont* FontCache::get(const Font& font) {
    // Linear search by value. A request that cannot be resolved stores a null entry, so the
    // failure is remembered and returned without another lookup.
    for (auto& [key, scaled] : fonts_) {
        if (key == font) {
            return scaled.get();
        }
    }
    std::unique_ptr<ScaledFont> scaled = resolve(font);
    ScaledFont* result = scaled.get();
    fonts_.emplace_back(font, std::move(scaled));
    return result;
}

// Asks fontconfig for the best face for the request and the sorted list of fallbacks.
std::unique_ptr<ScaledFont> FontCache::resolve(const Font& font) {
    if (library_ == nullptr) {
        return nullptr;
    }
    FcPattern* request = request_pattern(font);
    FcResult result = FcResultNoMatch;
    // The match is needed only for its file, index and embolden flag and is destroyed here; the
    // request is kept for fallback sorting and passes to the ScaledFont.
    FcPattern* match = FcFontMatch(nullptr, request, &result);
    FT_Face face = match != nullptr ? open_face(library_, match) : nullptr;
    FcBool embolden = FcFalse;
    if (match != nullptr) {
        FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
        FcPatternDestroy(match);
    }
    if (face == nullptr) {
        FcPatternDestroy(request);
        log::warning("no font face found; text is not drawn");
        return nullptr;
    }
    return std::make_unique<ScaledFont>(library_, font, face, embolden == FcTrue, request);
}

} // namespace platform
