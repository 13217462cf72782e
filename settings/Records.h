#pragma once

#include "suite/Limits.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The settings records shared by the agent and the plug-in. Key assignments, lighting,
// performance and macro records are stored byte for byte in the settings files, so their sizes
// and offsets are part of the file format. Every field lies on its natural alignment and the
// records carry no padding (the assertions below prove it), so they need no packing pragma and
// their text arrays can be handed around as ordinary char16_t pointers.

inline constexpr size_t kTextUnits = 260; // 259 characters and the terminator
inline constexpr size_t kMacroNameUnits = 50;
inline constexpr size_t kModeCount = suite::kModeCount;
inline constexpr size_t kKeyCount = 109;
inline constexpr size_t kGKeyCount = 6;
inline constexpr size_t kLinkedProgramCount = 3;
inline constexpr size_t kMacroEventCount = suite::kMacroSteps;
inline constexpr size_t kLightCount = 127;
inline constexpr size_t kPerformanceCount = 5;

// One macro step of three bytes. For a key or mouse-button step b0 bit 7 is the press bit and
// b0 bits 6..0 with b1 the delay in 20 ms units; for a movement step (b2 0xBC..0xBF) those 15
// bits are the distance. b2 is the device key code or the movement direction.
struct MacroEvent {
    uint8_t b0;
    uint8_t b1;
    uint8_t b2;
};

// What a key assignment does. The byte is stored as it stands; any other value acts as factory.
enum class KeyKind : uint8_t {
    factory = 0,  // the key keeps its factory code
    disabled = 1, // the key sends nothing
    function = 2, // functionCode is assigned
};

// One key assignment.
struct tagBUTTON_INFO {
    KeyKind kind;
    uint8_t reserved[3];                 // zero
    int32_t functionCode;                // see FunctionCodes.h; meaningful for KeyKind::function
    char16_t programPath[kTextUnits];    // program started by LAUNCH_PROGRAM_FUNC
    char16_t iconPath[kTextUnits];       // program icon, or the macro file's icon
    char16_t macroName[kMacroNameUnits]; // macro file name without ".macro"
    uint16_t repeat;                     // the macro file's "ReaptTimes"
    uint8_t eventCount;                  // events used, 0..80
    MacroEvent events[kMacroEventCount]; // single key, key combination or macro steps
    uint8_t tail;                        // zero
};

// Lighting: every byte is a 0/1 flag.
struct tagLIGHT_INFO {
    uint8_t switches[5];     // L0..L4, the lighting page's switches
    uint8_t flags6[6];       // kept and clamped, no control edits them
    uint8_t flags7[7];       // kept and clamped likewise
    uint8_t keys[kKeyCount]; // one flag per key index, kept and clamped likewise
};

// Performance bytes: byte 0 is the key-repeat delay level, the others are kept and clamped.
struct tagPERFORMANCE_INFO {
    uint8_t bytes[kPerformanceCount];
};

// The descriptor of one profile as the main configuration file lists it.
struct tagPROFILE_ICONINFO {
    int32_t ProfileID;                // number n of its [MyXlistIconInfo<n>] section
    char16_t ProfileName[kTextUnits]; // also the profile file's name
    char16_t ProfileIconName[kTextUnits];
    uint32_t ProfileColor; // 0x00BBGGRR
    int32_t ProfileBright; // brightness level last reported by the device
};

// One profile, as its profile file holds it.
struct tagPROFILE_DATA {
    char16_t linkExe[kLinkedProgramCount][kTextUnits];
    tagBUTTON_INFO keys[kKeyCount];
    tagBUTTON_INFO gKeys[kGKeyCount];
    tagLIGHT_INFO light;
    tagPERFORMANCE_INFO performance;
};

// Everything one program holds about the keyboard.
struct tagMECHANICAL_SETTING {
    uint8_t mode;        // current mode 0..2
    uint8_t pollingRate; // polling-rate index 0..3, sent as 1 << (3 - index)
    uint8_t keyMode;     // 0 six-key, 1 N-key rollover
    uint8_t syncMode;    // 1 announces the keyboard's own mode changes
    tagPROFILE_ICONINFO descriptors[kModeCount];
    tagPROFILE_DATA profile; // the current mode's profile only
};

// The in-memory form of a macro file.
struct MacroRecord {
    uint16_t repeat;               // "ReaptTimes"
    char16_t filePath[kTextUnits]; // "MacroFilePath"
    char16_t iconPath[kTextUnits]; // "MacroIconPath"
    MacroEvent events[kMacroEventCount];
};

static_assert(sizeof(MacroEvent) == 3);

static_assert(sizeof(tagBUTTON_INFO) == 1392);
static_assert(offsetof(tagBUTTON_INFO, kind) == 0);
static_assert(offsetof(tagBUTTON_INFO, reserved) == 1);
static_assert(offsetof(tagBUTTON_INFO, functionCode) == 4);
static_assert(offsetof(tagBUTTON_INFO, programPath) == 8);
static_assert(offsetof(tagBUTTON_INFO, iconPath) == 528);
static_assert(offsetof(tagBUTTON_INFO, macroName) == 1048);
static_assert(offsetof(tagBUTTON_INFO, repeat) == 1148);
static_assert(offsetof(tagBUTTON_INFO, eventCount) == 1150);
static_assert(offsetof(tagBUTTON_INFO, events) == 1151);
static_assert(offsetof(tagBUTTON_INFO, tail) == 1391);
// The target key code of a single-key assignment is byte 2 of event 0.
static_assert(offsetof(tagBUTTON_INFO, events) + offsetof(MacroEvent, b2) == 1153);

static_assert(sizeof(tagLIGHT_INFO) == 127);
static_assert(offsetof(tagLIGHT_INFO, switches) == 0);
static_assert(offsetof(tagLIGHT_INFO, flags6) == 5);
static_assert(offsetof(tagLIGHT_INFO, flags7) == 11);
static_assert(offsetof(tagLIGHT_INFO, keys) == 18);

static_assert(sizeof(tagPERFORMANCE_INFO) == 5);

static_assert(sizeof(tagPROFILE_ICONINFO) == 4 + 2 * 520 + 4 + 4);
static_assert(offsetof(tagPROFILE_ICONINFO, ProfileName) == 4);
static_assert(offsetof(tagPROFILE_ICONINFO, ProfileIconName) == 524);
static_assert(offsetof(tagPROFILE_ICONINFO, ProfileColor) == 1044);
static_assert(offsetof(tagPROFILE_ICONINFO, ProfileBright) == 1048);

static_assert(sizeof(MacroRecord) == 1282);
static_assert(offsetof(MacroRecord, repeat) == 0);
static_assert(offsetof(MacroRecord, filePath) == 2);
static_assert(offsetof(MacroRecord, iconPath) == 522);
static_assert(offsetof(MacroRecord, events) == 1042);

static_assert(std::is_trivially_copyable_v<tagMECHANICAL_SETTING>);
static_assert(std::is_trivially_copyable_v<MacroRecord>);
