#include "BarsHistory.h"

#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>

TBarsHistory::TBarsHistory(QWidget *window, QScrollBar *red, QScrollBar *green, QScrollBar *blue)
    : QObject(window),
      red(red),
      green(green),
      blue(blue)
{
    for (QScrollBar *bar : {red, green, blue}) {
        // A drag from press to release is one step, any other move one.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!movingBars)
                history.Moved(BarsColor());
        });
        connect(bar, &QScrollBar::sliderPressed, this, [this] { history.Pressed(); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { history.Released(BarsColor()); });
    }
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window), &QShortcut::activated, this,
            [this] { Step(history.Undo(), &TBarsHistory::nothingToUndo); });
    auto *redo = new QShortcut(window);
    redo->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo, &QShortcut::activated, this, [this] { Step(history.Redo(), &TBarsHistory::nothingToRedo); });
}

void TBarsHistory::Apply(TColor color)
{
    MoveBarsTo(color);
    history.Applied(BarsColor());
}

void TBarsHistory::Step(std::optional<TColor> color, void (TBarsHistory::*nothing)())
{
    if (color)
        MoveBarsTo(*color);
    else
        emit(this->*nothing)();
}

// Only the bars move, as for a command, so the refresh runs as for any move.
void TBarsHistory::MoveBarsTo(std::optional<TColor> color)
{
    if (!color)
        return;
    const QScopedValueRollback asOneStep(movingBars, true);
    red->setValue(RedOf(*color));
    green->setValue(GreenOf(*color));
    blue->setValue(BlueOf(*color));
}

TColor TBarsHistory::BarsColor() const
{
    return RGB(std::uint8_t(red->value()), std::uint8_t(green->value()), std::uint8_t(blue->value()));
}
