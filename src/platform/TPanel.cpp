#include "TPanel.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TPanel::TPanel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    SetColor(QPalette::Window, RGB(0, 0, 0));
    SetColor(QPalette::WindowText, RGB(255, 255, 255));
}

TPanel::Colors TPanel::Shown() const
{
    const QPalette &shown = palette();
    return {FromQColor(shown.color(QPalette::WindowText)), FromQColor(shown.color(QPalette::Window))};
}

void TPanel::SetColor(QPalette::ColorRole role, TColor color)
{
    QPalette colours = palette();
    colours.setColor(role, ToQColor(color));
    setPalette(colours);
}

bool TPanel::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    emit tooltipWanted(static_cast<QHelpEvent *>(event)->globalPos());
    return true;
}

void TPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::WhatsThis))
        emit tooltipWanted(mapToGlobal(rect().center()));
    else
        QLabel::keyPressEvent(event);
}

// Kept from the window, so that a drag can start here.
void TPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        QLabel::mousePressEvent(event);
}

void TPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint travel = event->position().toPoint() - event->points().first().pressPosition().toPoint();
    if ((event->buttons() & Qt::LeftButton) && travel.manhattanLength() >= QApplication::startDragDistance())
        emit dragStarted();
    else
        QLabel::mouseMoveEvent(event);
}
