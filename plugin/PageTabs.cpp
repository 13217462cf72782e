#include "plugin/PageTabs.h"

#include "plugin/BoardSettingApp.h"
#include "plugin/FunctionDlg.h"
#include "plugin/FunctionPictures.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/LightControlDlg.h"
#include "plugin/PerformanceDlg.h"

PageTabSet MakePageTabs(CBoardSettingApp& app) {
    PageTabSet tabs;
    // The panel and the key page show a function with the same picture.
    auto pictures =
        std::make_shared<const CFunctionPictures>(app.Skins(), app.Buttons(), app.ModuleFolder());
    tabs.performance = std::make_unique<CPerformanceDlg>(app);
    tabs.assignment = std::make_unique<CKeyAssignmentDlg>(app, pictures);
    tabs.lighting = std::make_unique<CLightControlDlg>(app);
    tabs.function_list = std::make_unique<CFunctionDlg>(app, pictures);
    return tabs;
}
