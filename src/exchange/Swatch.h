// A menu entry's swatch of a colour.
#pragma once

#include "ColorRef.h"

#include <QIcon>

class QWidget;

// Filled with color and framed in the menu's text colour, so that a swatch of the menu's own
// colour still shows; drawn each time it is shown.
QIcon Swatch(const QWidget *menu, TColor color);
