// The one way the window's controls show the keyboard focus: a ring two pixels wide, at least 3:1 against what it covers.
#pragma once

#include <QColor>

class QPainter;
class QRect;
class QStyle;
class QWidget;

// The ring's colour on the window's light controls, their mid-grey outlines and the background.
inline constexpr QColor FocusRingColor(0, 0, 128);

// Draws the ring along widget's edge, or inset pixels in from it (inside a bevel): 2 px wide
// at 96 dpi and more on a denser screen the layout grows for, plus the inset, so that it covers
// at least the area of a 2 px band round the whole control.
void DrawFocusRing(QPainter &painter, const QWidget *widget, const QColor &color, int inset = 0);

// Black or white, whichever stands out more from shown.
QColor FocusRingColorOn(const QColor &shown);

// Shows control's focus as the ring round it, outside it, in the space its parent leaves
// free there: for a control whose drawing reaches its edges, as the code field's widest code.
void ShowFocusAround(QWidget *control);

// A push button's or a check box's focus drawn as the ring, instead of the style's own, which
// changed a button's outline by 1.6:1 and gave a check box a faint tint; the control is raised
// when it takes the focus, above a neighbour that overlaps it.
void ShowFocusAsRing(QWidget *control);
