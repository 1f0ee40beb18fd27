#pragma once

#include "ColorSpaces.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// A colour as text, in any form a style sheet, a design tool or Tintrex itself
// writes: CSS Color 4 (hex, named colours, rgb(), hsl(), hwb(), lab(), lch(),
// oklab(), oklch(), color() in every predefined space), with CSS's math functions in
// any value, CSS Color 5's color-mix() and relative colours, six hex digits without
// "#", and the triples and hsv() that WriteColor gives. Alpha is read and
// dropped; colours outside sRGB are gamut mapped. Gives nothing for any other
// text. Never throws; the work grows with the text's length and no faster (math, or
// colours, nested deeper than 32 are refused).
std::optional<Rgb8> ReadColor(QStringView text);

// The forms a colour is written in, in the order a menu offers them.
enum class ColorForm {
    Hash,        // #1E88E5
    BareHex,     // 1E88E5
    Rgb,         // rgb(30 136 229)
    RgbCommas,   // rgb(30, 136, 229)
    Hsl,         // hsl(208 79.3% 50.8%)
    Hwb,         // hwb(208 11.8% 10.2%)
    Oklch,       // oklch(61.8% 0.167 250.9)
    Triple,      // 30, 136, 229
    UnitFloats,  // 0.118, 0.533, 0.898: every value with a decimal point
    Hsv,         // hsv(208 86.9% 89.8%)
};

inline constexpr std::array AllColorForms = {ColorForm::Hash,   ColorForm::BareHex, ColorForm::Rgb,
                                             ColorForm::RgbCommas, ColorForm::Hsl, ColorForm::Hwb,
                                             ColorForm::Oklch,  ColorForm::Triple,  ColorForm::UnitFloats,
                                             ColorForm::Hsv};

// The colour in that form with the fewest decimals that ReadColor reads back
// to the very same colour.
QString WriteColor(ColorForm form, Rgb8 color);
