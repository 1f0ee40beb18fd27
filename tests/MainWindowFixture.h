#pragma once

#include "ColorRules.h"
#include "TNotice.h"
#include "uMain.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// A fresh main window for every test, shown and active, and nothing left open
// after it. A modal dialog that no test answers is closed after a while and the
// test fails, instead of the whole run hanging.
class MainWindowFixture : public QObject
{
    Q_OBJECT
public:
    MainWindowFixture()
    {
        connect(&watchdog, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog != stuck) {
                stuck = dialog;
                stuckFor.start();
            } else if (dialog && stuckFor.elapsed() > 10000) {
                unanswered << dialog->windowTitle();
                dialog->reject();
            }
        });
        watchdog.start(500);
    }

private slots:
    void init()
    {
        QApplication::setApplicationName(QStringLiteral("Tintrex"));
        Red = Green = Blue = 0;
        window = std::make_unique<TfrmMain>();
        frmMain = window.get();
        window->show();
        window->activateWindow(); // a bare X server has no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        verifyFocus(window->pView); // where the window puts it; on X11 it follows the activation
    }

    void cleanup()
    {
        QVERIFY2(unanswered.isEmpty(), qPrintable(QStringLiteral("no one answered: ") + unanswered.join(u", ")));
        window.reset();
        frmMain = nullptr;
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

protected:
    // Moves the three scroll bars from code, as the commands do.
    void moveBars(int red, int green, int blue) const
    {
        window->sbRED->setValue(red);
        window->sbGREEN->setValue(green);
        window->sbBLUE->setValue(blue);
    }

    QColor barsColor() const
    {
        return QColor(window->sbRED->value(), window->sbGREEN->value(), window->sbBLUE->value());
    }

    // Counts the change notifications of all three scroll bars from now on.
    struct BarMoves
    {
        explicit BarMoves(const TfrmMain *window)
            : red(window->sbRED, &QScrollBar::valueChanged),
              green(window->sbGREEN, &QScrollBar::valueChanged),
              blue(window->sbBLUE, &QScrollBar::valueChanged)
        {
        }
        qsizetype count() const { return red.size() + green.size() + blue.size(); }
        QSignalSpy red, green, blue;
    };

    // Labels, code field and the module's channels as the refresh writes them.
    void verifyShows(int red, int green, int blue) const
    {
        QCOMPARE(window->Label1->text(), QStringLiteral("RED: %1").arg(red));
        QCOMPARE(window->Label2->text(), QStringLiteral("GREEN: %1").arg(green));
        QCOMPARE(window->Label3->text(), QStringLiteral("BLUE: %1").arg(blue));
        QCOMPARE(window->Edit1->text(), DisplayCode(red, green, blue));
        QCOMPARE(std::tuple(Red, Green, Blue), std::tuple(red, green, blue));
    }

    // ... and the refresh's last step, the focus on the preview.
    void verifyRefreshed(int red, int green, int blue) const
    {
        verifyShows(red, green, blue);
        verifyFocus(window->pView);
    }

    // The focus moves within a few rounds of the event loop, on X11 after a round trip to
    // the server, which on a busy machine takes a while: waited for as any other effect.
    static void verifyFocus(QWidget *expected) { QTRY_COMPARE(QApplication::focusWidget(), expected); }

    // The window's notice shows text, in the free band above the credits, covering no control,
    // and says it to a screen reader as a notification.
    void verifyTold(const QString &text) const
    {
        QTRY_VERIFY(window->Notice && window->Notice->isVisible());
        QCOMPARE(window->Notice->text(), text);
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(window->Notice);
        QCOMPARE(told->role(), QAccessible::Notification);
        QCOMPARE(told->text(QAccessible::Name), text);
        const QRect at = window->Notice->geometry();
        QVERIFY(window->rect().contains(at));
        QVERIFY2(QFontMetrics(window->Notice->font()).horizontalAdvance(text) <= at.width(), qPrintable(text));
        for (auto *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(control == window->Notice || !control->isVisible() || !control->geometry().intersects(at),
                     qPrintable(control->objectName()));
    }

    std::unique_ptr<TfrmMain> window;

private:
    QTimer watchdog;
    QPointer<QDialog> stuck;
    QElapsedTimer stuckFor;
    QStringList unanswered;
};
