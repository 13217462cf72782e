#include "plugin/PageTabs.h"

#include "plugin/LightControlDlg.h"
#include "plugin/PerformanceDlg.h"

PageTabSet MakePageTabs(CBoardSettingApp& app) {
    PageTabSet tabs;
    tabs.performance = std::make_unique<CPerformanceDlg>(app);
    tabs.lighting = std::make_unique<CLightControlDlg>(app);
    return tabs;
}
