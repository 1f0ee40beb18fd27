#include "FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

namespace {

// Found in the fontconfig that Qt's GUI library already brought in: linked directly, the
// program would pay for its own symbol lookups into it at start-up.
template<typename Function>
Function *Resolved(Function * /*declared*/, const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

bool LoadFontConfiguration()
{
    const auto create = Resolved(&FcConfigCreate, "FcConfigCreate");
    const auto parseAndLoad = Resolved(&FcConfigParseAndLoad, "FcConfigParseAndLoad");
    const auto cacheDirs = Resolved(&FcConfigGetCacheDirs, "FcConfigGetCacheDirs");
    const auto next = Resolved(&FcStrListNext, "FcStrListNext");
    const auto done = Resolved(&FcStrListDone, "FcStrListDone");
    const auto buildFonts = Resolved(&FcConfigBuildFonts, "FcConfigBuildFonts");
    const auto setCurrent = Resolved(&FcConfigSetCurrent, "FcConfigSetCurrent");
    const auto destroy = Resolved(&FcConfigDestroy, "FcConfigDestroy");
    if (!create || !parseAndLoad || !cacheDirs || !next || !done || !buildFonts || !setCurrent || !destroy)
        return false;
    FcConfig *config = create();
    if (!config)
        return false;
    // The file FcInit reads: FONTCONFIG_FILE's, or fonts.conf, which takes in the user's.
    bool usable = parseAndLoad(config, nullptr, FcTrue);
    if (usable) {
        // Without a cache folder of its own, FcInit adds fontconfig's defaults.
        FcStrList *folders = cacheDirs(config);
        usable = folders && next(folders);
        if (folders)
            done(folders);
    }
    usable = usable && buildFonts(config) && setCurrent(config); // which holds its own reference
    destroy(config);
    return usable;
}
