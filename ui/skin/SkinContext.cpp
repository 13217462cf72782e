/*
 * Returns one process-wide SkinContext, created on the first call and shared by every caller.
 */
#include "ui/skin/SkinContext.h"

SkinContext& CurrentSkinContext() {
    static SkinContext context;
    return context;
}
