# cmake -DINPUT=file -DOUTPUT=source.cpp -DHEADER=header -DFUNCTION=name -P EmbedFile.cmake
# Writes a C++ source whose function returns the file's bytes, so a library carries the file
# inside itself.
file(READ ${INPUT} bytes HEX)
string(LENGTH "${bytes}" length)
if(length EQUAL 0)
    message(FATAL_ERROR "EmbedFile: ${INPUT} is empty")
endif()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," array "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " array "${array}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace {
const uint8_t kBytes[] = {
    ${array}
};
} // namespace

std::span<const uint8_t> ${FUNCTION}() {
    return kBytes;
}
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
