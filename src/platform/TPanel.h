// The preview panel: a raised label, white on black at first, that says when its tooltip is wanted and when a drag starts on it.
#pragma once

#include "ColorRef.h"

#include <QLabel>

// What the tooltip and the drag hold is the owner's to say: the panel only
// reports when they are asked for.
class TPanel : public QLabel
{
    Q_OBJECT
public:
    TPanel(const QString &text, QWidget *parent);

    // The word's colour and the background's, as shown; read together, as each read of
    // the palette asks the style whether the window is active.
    struct Colors
    {
        TColor word;
        TColor background;
    };
    Colors Shown() const;
    // The word's colour (WindowText) or the background's (Window); the other keeps its own.
    void SetColor(QPalette::ColorRole role, TColor color);

signals:
    // By hover, or by What's This (Shift+F1) for keyboard users; at is global.
    void tooltipWanted(QPoint at);
    // The left button moved at least the drag distance while held down.
    void dragStarted();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
