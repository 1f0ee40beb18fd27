// A brief line over the window saying what a key just did, seen there and spoken by a screen reader as a notification.
#pragma once

#include <QLabel>

class QTimer;

class TNotice : public QLabel
{
    Q_OBJECT
public:
    // Hidden until told something; placed by its owner where it covers nothing.
    explicit TNotice(QWidget *parent);

    // Shows text for a few seconds; told again, even the same text, it is shown and spoken again.
    void Tell(const QString &text);

private:
    QTimer *hiding;
};
