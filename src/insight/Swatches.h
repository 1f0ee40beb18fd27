// Colours made from one colour: its lightness steps and its harmonies, in OKLCh.
#pragma once

#include "ColorSpaces.h"

#include <array>

// Nine colours at color's OKLCh hue and chroma and lightness 0.1, 0.2 ... 0.9, gamut mapped
// into sRGB, which lowers the chroma of those that lie outside it.
std::array<Rgb8, 9> Shades(Rgb8 color);

enum class Harmony { Complement, TriadFirst, TriadSecond, AnalogousBelow, AnalogousAbove };

struct HarmonyColor
{
    Harmony harmony;
    double turn; // degrees added to the hue: 180, 120, 240, -30, 30
    Rgb8 color;
};

// The complement, the two other triad colours and the two analogous ones (30 degrees either
// side): color's OKLCh lightness and chroma at the turned hue, gamut mapped. A grey's are itself.
std::array<HarmonyColor, 5> Harmonies(Rgb8 color);
