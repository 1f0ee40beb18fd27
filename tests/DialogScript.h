#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

// Plays the user's part in the modal dialogs that the code under test opens:
// each step is handed the next dialog as soon as it shows. Arm it before the
// blocking call. A dialog that no step expects, or that a step leaves open, is
// rejected after a short while and reported, so that a test fails instead of hanging.
class DialogScript : public QObject
{
public:
    using Step = std::function<void(QDialog *dialog)>;

    explicit DialogScript(std::vector<Step> steps)
        : steps(std::move(steps))
    {
        connect(&poll, &QTimer::timeout, this, &DialogScript::check);
        poll.start(2);
    }

    std::size_t played() const { return next; }
    QStringList problems;

private:
    void check()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || stepRunning)
            return;
        // A step closes its dialog before it returns; waiting a little longer only
        // lets a slow close finish, and keeps a fault that leaves it open cheap.
        if (dialog == current && leftOpenFor.elapsed() < 1000)
            return;
        if (dialog == current) {
            problems << QStringLiteral("a step left \"%1\" open").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        current = dialog;
        if (next == steps.size()) {
            problems << QStringLiteral("unexpected dialog \"%1\"").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        stepRunning = true; // a step may wait, and its dialog is its own meanwhile
        steps[next++](dialog);
        stepRunning = false;
        leftOpenFor.start();
        if (!dialog->isVisible())
            current = nullptr; // the same dialog object may be shown again later
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    QPointer<QDialog> current;
    bool stepRunning = false;
    QElapsedTimer leftOpenFor;
    QTimer poll;
};
