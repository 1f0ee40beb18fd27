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
        if (!dialog || !dialog->isVisible())
            return;
        if (dialog == current && shownFor.elapsed() < 5000)
            return;
        if (dialog == current) {
            problems << QStringLiteral("a step left \"%1\" open").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        current = dialog;
        shownFor.start();
        if (next == steps.size()) {
            problems << QStringLiteral("unexpected dialog \"%1\"").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        steps[next++](dialog);
        if (!dialog->isVisible())
            current = nullptr; // the same dialog object may be shown again later
    }

    std::vector<Step> steps;
    std::size_t next = 0;
    QPointer<QDialog> current;
    QElapsedTimer shownFor;
    QTimer poll;
};
