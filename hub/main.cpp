#include "hub/DeviceHubApp.h"
#include "platform/system/KnownFolders.h"

// DeviceHub: the window the user opens to reach the settings of the registered gaming devices.
int main() {
    return CDeviceHubApp().Run(platform::folders::module_folder());
}
