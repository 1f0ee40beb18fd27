// How a colour looks to people with a colour-vision deficiency.
#pragma once

#include "ColorSpaces.h"

#include <array>

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr std::array AllDeficiencies = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                               Deficiency::Tritanopia, Deficiency::Achromatopsia};

// The colour as seen with the deficiency: the first three by Machado, Oliveira and Fernandes'
// 2009 model at severity 1, its matrices applied to the sRGB channels as web developers'
// libraries apply them, then clipped; achromatopsia as the grey of the same WCAG luminance.
Rgb8 SeenWith(Deficiency deficiency, Rgb8 color);
