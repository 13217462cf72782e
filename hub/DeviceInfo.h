#pragma once

#include <cstddef>
#include <cstdint>

// One registered gaming device as the hub lists it: the registry subkey's name and values, and
// the two keys of the device's own configuration file the hub needs. A plain value, copied whole.
// Each text field holds a zero-terminated string of at most 259 characters.
struct OSTREL_DEVICE_INFO {
    static constexpr size_t kTextUnits = 260;

    char16_t keyName[kTextUnits];         // the registry subkey name
    char16_t dll[kTextUnits];             // "Dll"
    char16_t path[kTextUnits];            // "Path": the folder of the device's plug-in
    char16_t name[kTextUnits];            // "Name"
    int32_t plug;                         // "Plug" of the configuration file: nonzero = connected
    char16_t deviceType[kTextUnits];      // "DeviceType"
    char16_t softwareVersion[kTextUnits]; // "Software Version"
    char16_t fwVersion[kTextUnits];       // "FWVersion" of the configuration file
};
static_assert(offsetof(OSTREL_DEVICE_INFO, plug) == 3 * 2 * 260 + 2 * 260);
static_assert(sizeof(OSTREL_DEVICE_INFO) == 7 * 2 * 260 + 4);
