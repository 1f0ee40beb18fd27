// The preview panel: a raised label, white on black at first, that says when its tooltip is wanted, when a drag starts on it and when a key would step a channel, and speaks what its owner says of it.
#pragma once

#include "ColorRef.h"

#include <QLabel>

#include <functional>

// What the tooltip, the drag, the keys and the speech hold is the owner's to say:
// the panel only reports when they are asked for.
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
    // The part SetColor coloured last: the background until the word is coloured.
    QPalette::ColorRole ColouredPart() const { return coloured; }
    // The colour of that part.
    TColor ShownColor() const;

    // What a screen reader hears of the panel, worked out only when a reader asks for it.
    void SetSpeech(std::function<QString()> speech);
    QString Speech() const;
    // Tells a listening screen reader that the panel says something new; nothing when none listens.
    void SpeechMayHaveChanged();

signals:
    // By hover, or by What's This (Shift+F1) for keyboard users; at is global.
    void tooltipWanted(QPoint at);
    // The left button moved at least the drag distance while held down.
    void dragStarted();
    // An arrow, Page Up, Page Down, Home or End, with no modifier: a key that steps a scroll bar.
    void stepKeyPressed(QKeyEvent *key);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPalette::ColorRole coloured = QPalette::Window;
    std::function<QString()> speech;
    mutable QString heard; // what a reader was told last
    // Whether the user's last input was a key, not the mouse; so taken at start, when the focus
    // is here and nothing else shows where it is.
    bool keyboardLast = true;
    bool focusShown = false;
    bool focusNew = false; // the focus came here since the user's last key or click
};
