#include "TPanel.h"

#include "Accessibility.h"
#include "FocusRing.h"
#include "LayoutFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TPanel::TPanel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    ReportTPanelSpeech();
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    SetColor(QPalette::WindowText, RGB(255, 255, 255));
    SetColor(QPalette::Window, RGB(0, 0, 0));
    // Its focus is shown, as browsers do, only when the user has been at the keyboard.
    qApp->installEventFilter(this);
}

TPanel::Colors TPanel::Shown() const
{
    const QPalette &shown = palette();
    return {FromQColor(shown.color(QPalette::WindowText)), FromQColor(shown.color(QPalette::Window))};
}

TColor TPanel::ShownColor() const
{
    const Colors shown = Shown();
    return coloured == QPalette::WindowText ? shown.word : shown.background;
}

void TPanel::SetColor(QPalette::ColorRole role, TColor color)
{
    coloured = role;
    QPalette colours = palette();
    colours.setColor(role, ToQColor(color));
    setPalette(colours);
}

void TPanel::SetSpeech(std::function<QString()> speech) { this->speech = std::move(speech); }

QString TPanel::Speech() const
{
    heard = speech ? speech() : text();
    return heard;
}

// Qt sends no event while no client listens; checked first, so that nothing is worked out then.
void TPanel::SpeechMayHaveChanged()
{
    if (!QAccessible::isActive() || !speech)
        return;
    const QString now = speech();
    if (now == heard)
        return;
    heard = now; // Qt's event carries the object, not what it says, so a reader asks for that later
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Orca speaks the focused panel on a value change; a focus that has just come here is
    // spoken with the new name already, and a command's later moves would repeat it.
    if (!hasFocus() || focusNew)
        return;
    QAccessibleValueChangeEvent valued(this, uint(ShownColor()));
    QAccessible::updateAccessibility(&valued);
}

bool TPanel::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QLabel::event(event);
    emit tooltipWanted(static_cast<QHelpEvent *>(event)->globalPos());
    return true;
}

bool TPanel::eventFilter(QObject * /*watched*/, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        keyboardLast = true;
        focusNew = false;
        break;
    case QEvent::MouseMove: // a drag goes on moving a channel
        focusNew = false;
        break;
    case QEvent::MouseButtonPress:
        // A right click opens the menu, which is drawn first; the ring goes at the next left click.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            keyboardLast = false;
            focusNew = false;
            break;
        }
        [[fallthrough]];
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        keyboardLast = false;
        focusNew = false;
        if (focusShown) { // the focus comes back here after a click, unseen
            focusShown = false;
            update();
        }
        break;
    default:
        break;
    }
    return false;
}

void TPanel::focusInEvent(QFocusEvent *event)
{
    focusShown = keyboardLast;
    focusNew = true;
    // The first focus makes the label's text control, see WithApplicationFont.
    WithApplicationFont(font(), [this, event] { QLabel::focusInEvent(event); });
    AnnounceFocusBack(this, event);
}

// A menu opening takes the keyboard without moving the focus, and the focus comes back when it
// closes: the ring stays as it is, and Qt's repaint of all of the panel would be drawn first,
// before the menu.
void TPanel::focusOutEvent(QFocusEvent *event)
{
    if (event->reason() == Qt::PopupFocusReason)
        return;
    QLabel::focusOutEvent(event);
}

void TPanel::keyPressEvent(QKeyEvent *event)
{
    if (!focusShown) { // a key pressed here after a mouse action shows where the focus is
        focusShown = true;
        update();
    }
    switch (event->modifiers() == Qt::NoModifier ? event->key() : Qt::Key_unknown) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit stepKeyPressed(event);
        return;
    default:
        break;
    }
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

void TPanel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus() || !focusShown)
        return;
    // Not the style's frame, which tints what it frames: here that is the colour itself. The
    // ring inside the bevel, black or white, whichever stands out more from the colour.
    QPainter painter(this);
    DrawFocusRing(painter, this, FocusRingColorOn(palette().color(QPalette::Window)), frameWidth());
}
