#include "plugin/PageTabs.h"

#include "plugin/BoardSettingApp.h"
#include "plugin/FunctionDlg.h"
#include "plugin/FunctionPictures.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/LightControlDlg.h"
#include "plugin/PerformanceDlg.h"
#include "plugin/macros/MacroManageDlg.h"
#include "settings/UserFolder.h"

PageTabSet MakePageTabs(CBoardSettingApp& app) {
    PageTabSet tabs;
    // The panel and the key page show a function with the same picture.
    auto pictures =
        std::make_shared<const CFunctionPictures>(app.Skins(), app.Buttons(), app.ModuleFolder());
    tabs.performance = std::make_unique<CPerformanceDlg>(app);
    auto assignment = std::make_unique<CKeyAssignmentDlg>(app, pictures);
    auto panel = std::make_unique<CFunctionDlg>(app, pictures);
    // The panel's macro tab is the macro library, which the key page reads on a macro drop.
    auto library =
        std::make_unique<CMacroManageDlg>(app.Popups(), settings::MacrosFolder(), app.Pictures());
    assignment->SetMacroList(library.get());
    panel->SetMacroLibrary(std::move(library));
    tabs.assignment = std::move(assignment);
    tabs.lighting = std::make_unique<CLightControlDlg>(app);
    tabs.function_list = std::move(panel);
    return tabs;
}
