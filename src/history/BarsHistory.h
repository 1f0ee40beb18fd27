// The history of the three channel bars: their moves as steps, a colour applied as one, and the undo and redo keys.
#pragma once

#include "ColorHistory.h"

#include <QObject>

class QScrollBar;
class QWidget;

class TBarsHistory : public QObject
{
    Q_OBJECT
public:
    // Takes the window's undo (Ctrl+Z) and redo (Ctrl+Shift+Z, Ctrl+Y) keys.
    TBarsHistory(QWidget *window, QScrollBar *red, QScrollBar *green, QScrollBar *blue);

    // A colour brought in as a whole (a typed code, the dialog, a paste, a drop, a recent
    // entry): the bars move to it, one step of the history, and one of the recent colours.
    void Apply(TColor color);
    std::vector<TColor> Recent() const { return history.Recent(); }

signals:
    // The undo or redo key found no step to go to.
    void nothingToUndo();
    void nothingToRedo();

private:
    // Red, then green, then blue, as one step; a bar already in place raises nothing.
    void MoveBarsTo(std::optional<TColor> color);
    // To the step undo or redo found, or says there was none.
    void Step(std::optional<TColor> color, void (TBarsHistory::*nothing)());
    TColor BarsColor() const;

    QScrollBar *red, *green, *blue;
    ColorHistory history;
    bool movingBars = false;
};
