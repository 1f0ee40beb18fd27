// Starts as the program does, with its fontconfig configuration, and prints the family
// that the window's font resolves to and whether the configuration was the program's own:
//   font-choice          loaded=1 family=Liberation Sans
#include "FontConfiguration.h"
#include "LayoutFonts.h"

#include <QFontInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    const bool loaded = LoadFontConfiguration();
    const QGuiApplication application(argc, argv);
    const QFontInfo chosen(LayoutFont(DefaultFontFamilies, LayoutDefaultFontPixels));
    std::printf("loaded=%d family=%s\n", int(loaded), qPrintable(chosen.family()));
    return 0;
}
