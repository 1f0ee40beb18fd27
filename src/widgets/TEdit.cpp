#include "TEdit.h"

#include "Accessibility.h"
#include "FocusRing.h"
#include "LayoutFonts.h"

#include <QKeyEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

TEdit *TEdit::Create(QWidget *parent)
{
    TEdit *edit = nullptr;
    WithApplicationFont(parent->font(), [&edit, parent] { edit = new TEdit(parent); });
    return edit;
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    ReportTEditAsReadOnlyText();
    setReadOnly(true);
    setFrame(false);
    // QLineEdit keeps 2 px more each side and a pixel for the cursor, and
    // scrolls a text that does not fit. With these margins the widest code,
    // #CCCCCC (93 of the field's 97 px at 1x), fits with its ink clear of the border.
    setTextMargins(0, 1, -1, 1);
    ShowFocusAround(this); // which a ring inside would have covered

}

// A line edit claims Copy for itself and then copies nothing when nothing is selected.
bool TEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride && !hasSelectedText()
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy))
        // Not claimed, so that the window's shortcut takes it: QLineEdit's own would claim it.
        return QWidget::event(event); // NOLINT(bugprone-parent-virtual-call)
    return QLineEdit::event(event);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    WithSelectionUntold(this, [this, event] { QLineEdit::focusInEvent(event); });
    AnnounceFocusBack(this, event);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    WithSelectionUntold(this, [this, event] { QLineEdit::focusOutEvent(event); });
}

void TEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // Along the middle of the outermost pixels, so that at any whole pixel ratio the line
    // covers one pixel's width of the field on every side and nothing outside it.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
