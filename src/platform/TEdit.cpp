#include "TEdit.h"

#include <QAccessibleWidget>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// What assistive tools get of the field: its text to read, select and follow by
// character, but no editing, so a client cannot write a code that is not the colour.
// Qt's own line edit interface would set the text whatever the read-only flag says.
class TEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TEditAccessible(TEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(type);
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QRect local = edit()->CharacterRect(offset);
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {} // the whole code always fits
    QString attributes(int /*offset*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = -1;
        return {};
    }

private:
    TEdit *edit() const { return static_cast<TEdit *>(widget()); }
};

QAccessibleInterface *AccessibleTEdit(const QString &className, QObject *object)
{
    auto *edit = qobject_cast<TEdit *>(object);
    return edit && className == "TEdit"_L1 ? new TEditAccessible(edit) : nullptr;
}

} // namespace

TEdit::TEdit(const QString &text, QWidget *parent)
    : QLineEdit(text, parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleTEdit), true);
    Q_UNUSED(factoryInstalled);
    setFrame(false);
    // QLineEdit keeps 2 px more each side and a pixel for the cursor, and
    // scrolls a text that does not fit. With these margins the widest code,
    // #CCCCCC (93 of the field's 97 px at 1x), fits with its ink clear of the border.
    setTextMargins(0, 1, -1, 1);
}

// Measured from where the cursor is drawn: the code always fits, so the text never scrolls.
QRect TEdit::CharacterRect(int offset) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString shown = text();
    const QRect cursor = cursorRect();
    const int origin = cursor.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    return {origin + metrics.horizontalAdvance(shown.left(offset)), cursor.top(),
            metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height()};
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
