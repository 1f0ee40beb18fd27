#pragma once

#include <QLabel>

// A picture that reports a left click, shows the hand pointer, and that assistive
// tools see as a link they can press, as the logo needs.
class TImage : public QLabel
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
