// The fonts the window was laid out with, and how much the layout grows on this screen.
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>

// Free fonts with the metrics of the ones the layout was drawn with.
extern const QStringList DefaultFontFamilies;
extern const QStringList ArialFamilies;

inline constexpr int LayoutDefaultFontPixels = 11; // 8 pt at 96 dpi

QFont LayoutFont(const QStringList &families, int pixels, bool bold = false);

// Runs make while the application's font is the given one, then gives the application its own
// back. A line edit, and a label's text control, lay their first line out in the application's
// font while they are made, before they take their own: made with that font lent, they set up no
// font that nothing draws with.
void WithApplicationFont(const QFont &font, const std::function<void()> &make);

// The layout grows with the default font's text height: 8 pt rounded to
// whole pixels at this screen's resolution, against 11 px at 96 dpi.
double LayoutScale(int logicalDpi);
