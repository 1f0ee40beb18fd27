// A channel's scroll bar: 0 to 255 in steps of 1, reached by Tab, its arrow keys stepping the way they point, its focus shown.
#pragma once

#include <QScrollBar>

class TScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit TScrollBar(QWidget *parent);

signals:
    // What's This (Shift+F1) asked for the tooltip the preview gives; at is global.
    void tooltipWanted(QPoint at);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
