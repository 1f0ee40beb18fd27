#pragma once

#include "ColorSpaces.h"

#include <QColor>
#include <cstdint>

// The packed colour reference the window's colour rules work in:
// red in bits 0-7, green in 8-15, blue in 16-23, the top byte zero.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

// Each gives 0-255; the top byte of a colour is ignored.
constexpr int RedOf(TColor color) { return int(color & 0xFF); }
constexpr int GreenOf(TColor color) { return int(color >> 8 & 0xFF); }
constexpr int BlueOf(TColor color) { return int(color >> 16 & 0xFF); }

// The one place where the packed colour meets the formats' and Qt's colour types.
constexpr Rgb8 ToRgb8(TColor color)
{
    return {std::uint8_t(RedOf(color)), std::uint8_t(GreenOf(color)), std::uint8_t(BlueOf(color))};
}

constexpr TColor FromRgb8(Rgb8 color) { return RGB(color.red, color.green, color.blue); }

inline QColor ToQColor(TColor color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

// Alpha is dropped: the window shows opaque colours only.
inline TColor FromQColor(const QColor &color)
{
    const QRgb rgb = color.rgb();
    return RGB(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)));
}
