#include "hub/DeviceHubApp.h"
#include "platform/system/KnownFolders.h"
#include "suite/Version.h"

// DeviceHub: the window the user opens to reach the settings of the registered gaming devices.
int main(int argc, char** argv) {
    if (suite::PrintVersionIfAsked(argc, argv, "DeviceHub"))
        return 0;
    return CDeviceHubApp().Run(platform::folders::module_folder());
}
