// The figures as a person reads or hears them: ratios, APCA, names and codes.
#pragma once

#include "ColorSpaces.h"

#include <QString>

// "#RRGGBB", uppercase.
QString CodeOf(Rgb8 color);

// How a ratio rates for normal text: "AAA" from 7, "AA" from 4.5, else "fail".
QString ContrastRating(double ratio);

// "4.6:1, AA": the ratio cut (never rounded up) to one decimal, and its rating.
QString RatioText(double ratio);

// Lc rounded to a whole number, halves away from zero, a minus sign (U+2212) when negative:
// "APCA Lc −69", "APCA Lc 0".
QString ApcaText(double lc);

// "= steelblue" for a named colour, else the nearest one and its DeltaEOK in hundredths at
// one decimal: "≈ steelblue (ΔE 2.1)".
QString NameText(Rgb8 color);

// The code and NameText: "#1E88E5 ≈ dodgerblue (ΔE 3.1)".
QString CodeAndName(Rgb8 color);

// "Word #FFFFFF on #1E88E5: 3.6:1, fail · APCA Lc −69".
QString PairText(Rgb8 word, Rgb8 background);
