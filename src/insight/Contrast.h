// How readable one colour is on another: WCAG 2's ratio, APCA's lightness contrast, and the nearest colour that reads.
#pragma once

#include "ColorSpaces.h"

#include <optional>

// WCAG 2.x relative luminance: 0 (black) to 1 (white).
double RelativeLuminance(Rgb8 color);

// WCAG 2.x contrast ratio of two colours, from 1 (the same) to 21 (black on white); symmetric.
double ContrastRatio(Rgb8 first, Rgb8 second);

// APCA 0.0.98G-4g lightness contrast Lc of text on background, as the WCAG 3 draft gives it:
// about -108 (white on black) to 106 (black on white), negative for light text on a darker
// background, 0 below its low clip (|Lc| < 10).
double ApcaContrast(Rgb8 text, Rgb8 background);

struct Readable
{
    Rgb8 color;
    double lightness; // OKLCh L, 0-1, at which the line gave it
};

// The colour nearest to moving that reaches ratio (1-21) against fixed: moving itself when it
// does; otherwise the colour along moving's OKLCh hue and chroma, gamut mapped into sRGB, at
// the lightness nearest to its own; for a grey, the grey of the nearest lightness. That line runs from black to white, the darkest and the
// lightest colours there are, so when nothing on it passes no colour does, and it gives nothing.
std::optional<Readable> NearestReadable(Rgb8 moving, Rgb8 fixed, double ratio);
