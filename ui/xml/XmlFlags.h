#pragma once

#include <cstdint>

// The document flags word that callers keep per document and pass in and out of loading.
namespace xml {

inline constexpr uint32_t kFlagUtf16 = 0x1;        // the file's text was UTF-16
inline constexpr uint32_t kFlagUtf8Mark = 0x4;     // the file began with a UTF-8 byte-order mark
inline constexpr uint32_t kFlagIgnoreCase = 0x8;   // element names compared without ASCII case
inline constexpr uint32_t kFlagReadingFile = 0x10; // set while a file is being read
inline constexpr uint32_t kFlagBigEndian = 0x80;   // the UTF-16 text was big-endian

} // namespace xml
