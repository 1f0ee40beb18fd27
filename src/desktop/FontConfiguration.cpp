#include "FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

namespace {

// Found in the fontconfig that Qt's GUI library already brought in: linked directly, the
// program would pay for its own symbol lookups into it at start-up. Typed by decltype, as
// taking the function's address would link it after all where the build does not optimise.
template<typename Function>
Function *Resolved(const char *name)
{
    return reinterpret_cast<Function *>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

bool LoadFontConfiguration()
{
    const auto create = Resolved<decltype(FcConfigCreate)>("FcConfigCreate");
    const auto parseAndLoad = Resolved<decltype(FcConfigParseAndLoad)>("FcConfigParseAndLoad");
    const auto cacheDirs = Resolved<decltype(FcConfigGetCacheDirs)>("FcConfigGetCacheDirs");
    const auto next = Resolved<decltype(FcStrListNext)>("FcStrListNext");
    const auto done = Resolved<decltype(FcStrListDone)>("FcStrListDone");
    const auto buildFonts = Resolved<decltype(FcConfigBuildFonts)>("FcConfigBuildFonts");
    const auto setCurrent = Resolved<decltype(FcConfigSetCurrent)>("FcConfigSetCurrent");
    const auto destroy = Resolved<decltype(FcConfigDestroy)>("FcConfigDestroy");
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
