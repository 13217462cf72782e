/*
 * Holds the fixed English warning messages for the hub and the plug-in as static arrays, and hands
 * each out as a span over its array. Each entry's kind is what the warning picture passes to the
 * button table to choose its buttons and mark.
 */
#include "tools/skingen/WarningTexts.h"

namespace skingen {
namespace {

// The hub list holds kinds 0 and 6 only, so a kind here is not the entry's position. In the
// plug-in list below, kinds run from 0 to 13 in order and match positions.
const WarningMessage kHubWarnings[] = {
    {0, u"No keyboard is connected.", u"Connect the keyboard, then start the program again."},
    {6, u"The keyboard's background program could not start.",
     u"Install the Halvra suite again, then start the program again."},
};

// Kinds 5 to 7 are offered for future questions and notices: 5 asks with Yes and No, 6 and 7
// tell of a failure with a single OK.
const WarningMessage kPluginWarnings[] = {
    {0, u"A copy of this group already exists.", u"Rename or delete the existing copy first."},
    {1, u"Delete this macro group?", u"Every macro in the group is deleted with it."},
    {2, u"Delete this macro?", u"Keys that use it keep working until you change them."},
    {3, u"Delete this profile?", u"Its keys, lighting and performance settings are lost."},
    {4, u"Reset this profile?", u"All of its settings return to the factory defaults."},
    {5, u"Continue?", u"This action cannot be undone."},
    {6, u"The file could not be read.", u"It may be damaged or in use by another program."},
    {7, u"The operation could not be completed.", u"Check the folder's permissions and try again."},
    {8, u"This name already exists.", u"Please choose a different name."},
    {9, u"You have unsaved changes.", u"Choose OK to apply them or Cancel to discard them."},
    {10, u"No more macro keys.", u"A profile can hold up to ten macro keys."},
    {11, u"The keyboard did not answer.",
     u"Your settings are saved. Check the keyboard's connection, then choose Apply again."},
    {12, u"This name cannot be used.",
     u"Use a shorter name without line breaks, slashes or blanks at either end."},
    {13, u"Name the macro first.", u"Type a name for the macro, then start recording."},
};

} // namespace

// The span takes its length from the array: 2 entries here and 14 for the plug-in list.
std::span<const WarningMessage> HubWarnings() {
    return kHubWarnings;
}

std::span<const WarningMessage> PluginWarnings() {
    return kPluginWarnings;
}

} // namespace skingen
