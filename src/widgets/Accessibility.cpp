#include "Accessibility.h"

#include "MenuAccessibility.h"
#include "TEdit.h"
#include "TNotice.h"
#include "TPanel.h"

#include <QApplication>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QFocusEvent>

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
            return WindowWithMenusAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// Qt's own line edit interface gives Orca empty attribute runs, and no line where the cursor
// stands at the end of the text: Orca read the code field as nothing and the prompt's 000000
// as " 5 0 characters". The read-only code field stays read-only here: Qt's interface would
// set its text whatever the read-only flag says.
class TLineEditAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface
{
public:
    explicit TLineEditAccessible(QLineEdit *edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = edit()->isReadOnly();
        state.editable = !edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Value ? edit()->text() : QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type != QAccessible::Value)
            QAccessibleWidget::setText(type, text);
        else if (!edit()->isReadOnly())
            edit()->setText(text);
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
    // The one line is the whole text, at the end too, where the cursor stands after Tab
    // and where Qt's default finds no line.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *startOffset,
                         int *endOffset) const override
    {
        if (type != QAccessible::LineBoundary && type != QAccessible::ParagraphBoundary
            && type != QAccessible::NoBoundary)
            return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        *startOffset = 0;
        *endOffset = characterCount();
        return edit()->text();
    }
    int characterCount() const override { return int(edit()->text().size()); }

    // Measured from where the cursor is drawn: the code and the prompt's text always fit,
    // so the text never scrolls.
    QRect characterRect(int offset) const override
    {
        const QFontMetrics metrics = edit()->fontMetrics();
        const QString shown = edit()->text();
        const QRect cursor = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin = cursor.center().x() - metrics.horizontalAdvance(shown.left(edit()->cursorPosition()));
        const QRect local(origin + metrics.horizontalAdvance(shown.left(offset)), cursor.top(),
                          metrics.horizontalAdvance(shown.mid(offset, 1)), cursor.height());
        return {edit()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {} // short texts always fit
    // One run without attributes over the whole text: Orca reads a field in the runs it is
    // given, read nothing of a field that gave none and one character short of empty ones.
    QString attributes(int /*offset*/, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    void deleteText(int startOffset, int endOffset) override
    {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString &text) override
    {
        edit()->setCursorPosition(offset);
        edit()->insert(text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (!edit()->isReadOnly())
            edit()->setText(edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }
};

QAccessibleInterface *AccessibleTEdit(const QString &className, QObject *object)
{
    auto *edit = qobject_cast<TEdit *>(object);
    return edit && className == "TEdit"_L1 ? new TLineEditAccessible(edit) : nullptr;
}

// The prompt's field, and the colour dialog's HTML field, where Qt's own interface gave Orca
// "#fefff" for #feffff; not the dialog's spin boxes' fields, which Qt tells as spin boxes.
QAccessibleInterface *AccessiblePromptField(const QString &className, QObject *object)
{
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (!edit || className != "QLineEdit"_L1)
        return nullptr;
    const bool promptField = qobject_cast<QInputDialog *>(edit->parentWidget());
    const bool htmlField = qobject_cast<QColorDialog *>(edit->window()) && !qobject_cast<QAbstractSpinBox *>(edit->parentWidget());
    return promptField || htmlField ? new TLineEditAccessible(edit) : nullptr;
}

// A canvas, whose value is the colour it shows: Orca 43 drops every name change of a label,
// and Qt 6.4 sends a name change with the object in place of the name, which Orca cannot
// speak. A value change of the focused canvas Orca answers by speaking its name, as it is then.
class TPanelAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit TPanelAccessible(TPanel *panel)
        : QAccessibleWidget(panel, QAccessible::Canvas)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return panel()->Speech();
        return QAccessibleWidget::text(type);
    }

    QVariant currentValue() const override { return uint(panel()->ShownColor()); }
    void setCurrentValue(const QVariant & /*value*/) override {} // the bars set the colour
    QVariant maximumValue() const override { return uint(RGB(255, 255, 255)); }
    QVariant minimumValue() const override { return 0u; }
    QVariant minimumStepSize() const override { return 1u; }

private:
    const TPanel *panel() const { return static_cast<const TPanel *>(widget()); }
};

QAccessibleInterface *AccessibleTPanel(const QString &className, QObject *object)
{
    auto *panel = qobject_cast<TPanel *>(object);
    return panel && className == "TPanel"_L1 ? new TPanelAccessible(panel) : nullptr;
}

// Orca speaks a notification when it shows, and its name is what it says.
class TNoticeAccessible : public QAccessibleWidget
{
public:
    explicit TNoticeAccessible(TNotice *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return static_cast<const TNotice *>(widget())->text();
        return QAccessibleWidget::text(type);
    }
};

QAccessibleInterface *AccessibleTNotice(const QString &className, QObject *object)
{
    auto *notice = qobject_cast<TNotice *>(object);
    return notice && className == "TNotice"_L1 ? new TNoticeAccessible(notice) : nullptr;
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

void ReportPromptFieldText()
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessiblePromptField), true);
    Q_UNUSED(factoryInstalled);
}

void ReportTPanelSpeech()
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleTPanel), true);
    Q_UNUSED(factoryInstalled);
}

void ReportTNoticeAsNotification()
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleTNotice), true);
    Q_UNUSED(factoryInstalled);
}

void AnnounceShownToolTip()
{
    if (!QAccessible::isActive())
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible()) {
            QAccessibleEvent shown(window, QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&shown);
        }
    }
}

void AnnounceFocusBack(QWidget *widget, const QFocusEvent *event)
{
    if (event->reason() != Qt::PopupFocusReason || !QAccessible::isActive())
        return;
    QAccessibleEvent back(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&back);
}

QObject *LineControlOf(QLineEdit *edit)
{
    for (QObject *child : edit->children())
        if (QByteArrayView(child->metaObject()->className()) == "QWidgetLineControl")
            return child;
    return nullptr;
}

void WithSelectionUntold(QLineEdit *edit, const std::function<void()> &change)
{
    {
        const QSignalBlocker untold(LineControlOf(edit));
        change();
    }
    edit->update(); // which the quiet control could not ask for
}
