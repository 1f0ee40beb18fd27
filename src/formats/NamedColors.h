#pragma once

#include "ColorSpaces.h"

#include <QStringView>

#include <optional>

// One of CSS's 148 named colours, in any ASCII case; nothing for other names
// (transparent, currentcolor and system colours among them).
std::optional<Rgb8> NamedColor(QStringView name);
