#include "TScrollBar.h"

#include "FocusRing.h"

#include <QPainter>

#include <QKeyEvent>

TScrollBar::TScrollBar(QWidget *parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setRange(0, 255);
    setSingleStep(1);
    setPageStep(1);
    // Qt leaves scroll bars out of the focus chain by default.
    setFocusPolicy(Qt::StrongFocus);
}

// Qt's horizontal scroll bars step backwards on Left and Right (Left raises); Up, Down,
// Page Up and Page Down already step as wanted.
void TScrollBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(SliderSingleStepAdd);
        break;
    default:
        if (event->matches(QKeySequence::WhatsThis))
            emit tooltipWanted(mapToGlobal(rect().center()));
        else
            QScrollBar::keyPressEvent(event);
    }
}

// Qt's scroll bars show no focus; a bar only ever has it from the keyboard or for the
// moment of a click, after which the refresh hands it to the preview.
void TScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    DrawFocusRing(painter, this, FocusRingColor);
}
