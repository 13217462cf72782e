#pragma once

#include "plugin/FunctionDlg.h"
#include "plugin/KeyAssignmentDlg.h"
#include "plugin/PageTabs.h"

// The page's tab factory for tests that reach into the key page and the function panel: the
// real tabs, with the two kept where a test finds them.
inline CKeyAssignmentDlg* g_keys = nullptr;
inline CFunctionDlg* g_panel = nullptr;

inline PageTabSet KeepingTabs(CBoardSettingApp& app) {
    PageTabSet tabs = MakePageTabs(app);
    g_keys = dynamic_cast<CKeyAssignmentDlg*>(tabs.assignment.get());
    g_panel = dynamic_cast<CFunctionDlg*>(tabs.function_list.get());
    return tabs;
}
