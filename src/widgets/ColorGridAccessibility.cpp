#include "ColorGridAccessibility.h"

#include "ColorRef.h"
#include "Describe.h"

#include <QAccessibleWidget>
#include <QColorDialog>
#include <QMetaMethod>
#include <QPointer>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Qt's grids are its private QWellArray: 8 columns, their cells column by column, as Qt
// fills them from QColorDialog's standard and custom colours.
constexpr int GridColumns = 8;

// What a grid says of its cells, kept from Qt's signals: the grid itself tells no one.
class TColorGridVoice : public QObject
{
    Q_OBJECT
public:
    explicit TColorGridVoice(QWidget *grid)
        : QObject(grid),
          basic(IsBasic(grid))
    {
        setObjectName(u"ColorGridVoice"_s);
        // Qt's grid is a private class: its signals are reached by their names.
        const QMetaObject *gridClass = grid->metaObject();
        const QMetaObject *voiceClass = &staticMetaObject;
        QObject::connect(grid, gridClass->method(gridClass->indexOfSignal("currentChanged(int,int)")), this,
                         voiceClass->method(voiceClass->indexOfSlot("CurrentMoved(int,int)")));
        QObject::connect(grid, gridClass->method(gridClass->indexOfSignal("selected(int,int)")), this,
                         voiceClass->method(voiceClass->indexOfSlot("Chosen(int,int)")));
    }

    QWidget *Grid() const { return static_cast<QWidget *>(parent()); }
    int Rows() const { return Count() / GridColumns; }
    int Count() const { return basic ? 48 : QColorDialog::customCount(); }
    QColor ColorAt(int index) const
    {
        return basic ? QColorDialog::standardColor(index) : QColorDialog::customColor(index);
    }
    // A cell's index, row by row as a reader lists them, from Qt's row and column.
    int IndexOf(int row, int column) const { return row * GridColumns + column; }
    // The colour's index among Qt's, which go column by column.
    int ColorIndexOf(int index) const { return index % GridColumns * Rows() + index / GridColumns; }
    QRect CellRect(int index) const
    {
        const int width = Grid()->width() / GridColumns, height = Grid()->height() / Rows();
        return {index % GridColumns * width, index / GridColumns * height, width, height};
    }

    int current = -1; // none until the grid says
    int chosen = -1;

public slots:
    void CurrentMoved(int row, int column)
    {
        current = IndexOf(row, column);
        if (!QAccessible::isActive() || !Grid()->hasFocus())
            return;
        QAccessibleEvent focus(Grid(), QAccessible::Focus);
        focus.setChild(current);
        QAccessible::updateAccessibility(&focus);
    }
    void Chosen(int row, int column)
    {
        const int before = chosen;
        chosen = IndexOf(row, column);
        if (!QAccessible::isActive())
            return;
        // Qt tells a cell's selected state from these events, and none from a state change's.
        if (before >= 0 && before != chosen) {
            QAccessibleEvent unselected(Grid(), QAccessible::SelectionRemove);
            unselected.setChild(before);
            QAccessible::updateAccessibility(&unselected);
        }
        QAccessibleEvent selected(Grid(), QAccessible::SelectionAdd);
        selected.setChild(chosen);
        QAccessible::updateAccessibility(&selected);
    }

private:
    // The basic colours' grid has six rows, the custom colours' two; Qt makes the basic first.
    static bool IsBasic(const QWidget *grid)
    {
        return std::ranges::none_of(grid->window()->findChildren<QWidget *>(), [grid](const QWidget *other) {
            return other != grid && QByteArrayView(other->metaObject()->className()) == "QWellArray"
                   && other->sizeHint().height() > grid->sizeHint().height();
        });
    }

    bool basic;
};

class TColorCellAccessible : public QAccessibleInterface
{
public:
    TColorCellAccessible(TColorGridVoice *voice, int index)
        : voice(voice),
          index(index)
    {
    }

    bool isValid() const override { return voice && index < voice->Count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return voice->Grid()->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(voice->Grid()); }
    QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*child*/) const override { return -1; }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    // As the preview speaks a colour: "#FF0000 = red", "#FF8080 ≈ lightcoral (ΔE 3.1)".
    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name)
            return {};
        const Rgb8 color = ToRgb8(FromQColor(voice->ColorAt(voice->ColorIndexOf(index))));
        return CodeAndName(color);
    }
    void setText(QAccessible::Text /*type*/, const QString & /*text*/) override {}
    QRect rect() const override
    {
        const QRect cell = voice->CellRect(index);
        return {voice->Grid()->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.focused = voice->Grid()->hasFocus() && index == voice->current;
        state.selected = index == voice->chosen;
        state.invisible = !voice->Grid()->isVisible();
        return state;
    }

private:
    QPointer<TColorGridVoice> voice;
    int index;
};

class TColorGridAccessible : public QAccessibleWidget
{
public:
    TColorGridAccessible(QWidget *grid, TColorGridVoice *voice)
        : QAccessibleWidget(grid, QAccessible::List),
          voice(voice)
    {
    }
    ~TColorGridAccessible() override
    {
        for (QAccessible::Id id : cells)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return voice->Count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= voice->Count())
            return nullptr;
        if (cells.size() <= std::size_t(index))
            cells.resize(index + 1, 0);
        if (!cells[index]) // Qt's cache owns the cell from here, until the list deletes it
            // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
            cells[index] = QAccessible::registerAccessibleInterface(new TColorCellAccessible(voice, index));
        return QAccessible::accessibleInterface(cells[index]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] && QAccessible::accessibleInterface(cells[i]) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < voice->Count(); ++i)
            if (voice->CellRect(i).contains(at))
                return child(i);
        return nullptr;
    }

private:
    TColorGridVoice *voice;
    mutable std::vector<QAccessible::Id> cells;
};

QAccessibleInterface *AccessibleColorGrid(const QString &className, QObject *object)
{
    if (className != "QWellArray"_L1 || !object->isWidgetType())
        return nullptr;
    auto *grid = static_cast<QWidget *>(object);
    auto *voice = grid->findChild<TColorGridVoice *>(u"ColorGridVoice"_s, Qt::FindDirectChildrenOnly);
    return new TColorGridAccessible(grid, voice ? voice : new TColorGridVoice(grid));
}

} // namespace

void ReportColorGridCells()
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleColorGrid), true);
    Q_UNUSED(factoryInstalled);
}

#include "ColorGridAccessibility.moc"
