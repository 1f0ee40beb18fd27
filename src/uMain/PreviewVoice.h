// What the preview tells of the channels: to a screen reader, in its contrast tooltip (asked for there or on a bar), and by its keys, which move the bar moved last.
#pragma once

#include <QObject>

class TPanel;
class TScrollBar;

// Made before anything else is connected to the bars, so that the refresh a user's action
// runs already speaks of the bar that action moved.
class TPreviewVoice : public QObject
{
    Q_OBJECT
public:
    TPreviewVoice(TPanel *preview, TScrollBar *red, TScrollBar *green, TScrollBar *blue);

private:
    QString Speech() const;
    // The preview's contrast, in a tooltip over the preview or a bar.
    void ShowContrast(QPoint globalPos, QWidget *over) const;

    TPanel *preview;
    TScrollBar *channels[3];
    TScrollBar *lastMoved = nullptr; // none before any move
};
