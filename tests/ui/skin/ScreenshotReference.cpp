/*
 * Saves each screenshot as a PNG and reduces it to its width, height and a pixel hash. In update
 * mode it records that in the reference file; otherwise it compares it with the recorded entry of
 * the same name. The reference file is read whole on every call and, in update mode, rewritten
 * whole.
 */
#include "ScreenshotReference.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

struct Reference {
    int width = 0;
    int height = 0;
    uint64_t hash = 0;
    bool operator==(const Reference&) const = default;
};

uint64_t PixelHash(const platform::Bitmap& picture) {
    uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (platform::Pixel pixel : picture.pixels()) {
        for (int shift = 0; shift < 32; shift += 8) {
            // Folds each pixel's four bytes, lowest first, into the hash.
            hash = (hash ^ ((pixel >> shift) & 0xFF)) * 0x100000001b3ull;
        }
    }
    return hash;
}

std::map<std::string, Reference> ReadReferences() {
    std::map<std::string, Reference> references;
    std::ifstream file(HALVRA_SCREENSHOT_REFERENCES);
    std::string name;
    Reference reference;
    // Records are name, width, height and a hexadecimal hash, separated by blanks. Reading stops
    // at the first malformed record, a missing file gives no references, and a repeated name keeps
    // its last record.
    while (file >> name >> reference.width >> reference.height >> std::hex >> reference.hash >>
           std::dec) {
        references[name] = reference;
    }
    return references;
}

void WriteReferences(const std::map<std::string, Reference>& references) {
    std::ofstream file(HALVRA_SCREENSHOT_REFERENCES, std::ios::trunc);
    for (const auto& [name, r] : references) {
        file << name << ' ' << r.width << ' ' << r.height << ' ' << std::hex << r.hash << std::dec
             << '\n';
    }
}

} // namespace

std::string CompareWithReference(const std::string& name, const platform::Bitmap& screenshot) {
    std::filesystem::create_directories(HALVRA_SCREENSHOT_OUT);
    const std::string saved = std::string(HALVRA_SCREENSHOT_OUT) + "/" + name + ".png";
    platform::save_png(screenshot, platform::path::from_native(saved));
    const Reference taken{screenshot.width(), screenshot.height(), PixelHash(screenshot)};
    auto references = ReadReferences();
    // Any value, even an empty one, turns on update mode, which always answers a match.
    if (std::getenv("HALVRA_UPDATE_SCREENSHOTS") != nullptr) {
        references[name] = taken;
        WriteReferences(references);
        return {};
    }
    const auto found = references.find(name);
    // A name with no reference counts as a difference.
    if (found != references.end() && found->second == taken) {
        return {};
    }
    std::ostringstream why;
    why << name << " differs from its reviewed reference; look at " << saved;
    return why.str();
}
