// The CSS named colour nearest to a colour, by OKLab's difference.
#pragma once

#include "ColorSpaces.h"

#include <string_view>

// The OKLab distance of two colours (deltaEOK): 0 for the same, about 1 for black and white.
double DeltaEOK(Rgb8 first, Rgb8 second);

struct NearestNamed
{
    std::string_view name;
    double deltaE; // DeltaEOK to it; exactly 0 when the colour is that named colour
};

// The named colour with the smallest DeltaEOK to color; of names for one colour (aqua and
// cyan, gray and grey) and of equally near ones, the first alphabetically.
NearestNamed NearestName(Rgb8 color);
