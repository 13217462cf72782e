#pragma once

#include "plugin/PageTab.h"

// The tabs the library's pages get: performance, key assignment with its function panel and
// macro library, and lighting.
PageTabSet MakePageTabs(CBoardSettingApp& app);
