#pragma once

#include "plugin/PageTab.h"

// The tabs the library's pages get: every tab built so far.
PageTabSet MakePageTabs(CBoardSettingApp& app);
