#include "Accessibility.h"

#include "TEdit.h"

#include <QAccessibleWidget>
#include <QList>

using namespace Qt::StringLiterals;

namespace {

QList<const QMetaObject *> &WindowClasses()
{
    static QList<const QMetaObject *> classes;
    return classes;
}

QAccessibleInterface *AccessibleWindow(const QString &className, QObject *object)
{
    for (const QMetaObject *windowClass : WindowClasses())
        if (className == QLatin1StringView(windowClass->className()) && windowClass->cast(object))
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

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

void ReportAsWindow(const QMetaObject &windowClass)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleWindow), true);
    Q_UNUSED(factoryInstalled);
    if (!WindowClasses().contains(&windowClass))
        WindowClasses().append(&windowClass);
}

void ReportTEditAsReadOnlyText()
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleTEdit), true);
    Q_UNUSED(factoryInstalled);
}
