#pragma once

#include "agent/DeviceReports.h"
#include "agent/LayoutTables.h"
#include "settings/Records.h"
#include "suite/Limits.h"

#include <array>

// What the keyboard holds for one mode, built from a profile.
namespace agent {

struct DeviceData {
    settings::KeyMatrix matrix = settings::kFactoryMatrix;
    std::array<MacroBlock, suite::kMacroSlots> macros{};
    int macro_count = 0;
    std::array<Combination, suite::kCombinationSlots> combinations{};
    int combination_count = 0;
};

// The key matrix, macro blocks and combination table of a profile's key assignments placed by
// the layout. Keys without an assignment keep their factory code. The device has ten macro and
// ten combination slots: they go to the first keys in key-index order, and further macro or
// combination keys keep their factory code. The G keys are not part of the device data.
DeviceData BuildDeviceData(const tagPROFILE_DATA& profile, KeyLayout layout);

} // namespace agent
