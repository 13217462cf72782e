#include "platform/base/Path.h"
#include "tools/skingen/Stage.h"

#include <cstdio>

// skingen HUB_FOLDER PLUGIN_FOLDER [PROGRAMS_FOLDER]: writes the skins of the hub and of the
// keyboard plug-in, and the files of the agent and the tray program, into the folders the
// programs are staged in.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s HUB_FOLDER PLUGIN_FOLDER [PROGRAMS_FOLDER]\n", argv[0]);
        return 2;
    }
    const bool hub = skingen::WriteHubSkins(platform::path::from_native(argv[1]));
    const bool plugin = skingen::WritePluginSkins(platform::path::from_native(argv[2]));
    const bool programs =
        argc < 4 || skingen::WriteProgramFiles(platform::path::from_native(argv[3]));
    if (!hub || !plugin || !programs) {
        std::fprintf(stderr, "skingen: could not write every file\n");
        return 1;
    }
    return 0;
}
