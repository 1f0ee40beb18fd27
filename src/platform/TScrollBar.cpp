#include "TScrollBar.h"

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
        QScrollBar::keyPressEvent(event);
    }
}
