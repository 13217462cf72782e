#pragma once

#include "agent/USBDriver.h"
#include "settings/Records.h"
#include "ui/strings/KeyLayout.h"

#include <cstdint>

// Macros recorded on the keyboard itself: remembers which key the keyboard is recording and,
// when the recording ends, reads it back from the keyboard and stores it, either as the key's
// macro in the current profile or as the instant macro file.
class RecordingStore {
public:
    // What storing a finished recording did.
    enum class Stored { nothing, instantMacro, key };

    // The keyboard started recording on the key at a matrix position.
    void Start(uint8_t position) { position_ = position; }
    // The keyboard gave the recording up.
    void Abandon();
    uint8_t Position() const { return position_; }

    // The recording ended: reads it back and stores it in the mode's profile (whose copy in
    // settings gets the key too). A recording that cannot be read back is not stored: an empty
    // macro would replace what the user had.
    Stored Finish(CUSBDriver& driver, tagMECHANICAL_SETTING& settings, KeyLayout layout);

private:
    Stored StoreInstant(CUSBDriver& driver, int mode);
    Stored StoreKey(CUSBDriver& driver, tagMECHANICAL_SETTING& settings, KeyLayout layout,
                    uint8_t position);

    uint8_t position_ = 0xFF;
};
