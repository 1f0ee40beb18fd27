#pragma once

#include "ColorSpaces.h"

#include <QStringView>

#include <optional>
#include <span>
#include <string_view>

// One of CSS's 148 named colours, in any ASCII case; nothing for other names
// (transparent, currentcolor and system colours among them).
std::optional<Rgb8> NamedColor(QStringView name);

struct CssNamedColor
{
    std::string_view name; // lowercase
    Rgb8 color;
};

// All 148, sorted by name.
std::span<const CssNamedColor> CssNamedColors();
