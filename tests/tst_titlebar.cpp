#include "DialogScript.h"
#include "Dialogs.h"
#include "TTitleBar.h"
#include "uMain.h"

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The main window as frmMain while a test has it, and not after, however the test ends.
struct MainWindow
{
    // The member is built before this body and destroyed after the destructor's body, so frmMain
    // is set only while the window is whole.
    MainWindow() { frmMain = &window; }
    ~MainWindow() { frmMain = nullptr; }
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;
    TfrmMain window;
};

// The same with its title bar, shown.
struct ShownWithBar : MainWindow
{
    // The base comes first, so the window exists here; the bar goes in before show(), so the first
    // exposure already has it.
    ShownWithBar()
    {
        TTitleBar::AddTo(&window);
        window.show();
    }
};

} // namespace

// The title bar Tintrex draws where the compositor draws none, added here on the
// offscreen platform as it is on GNOME's Wayland.
class TitleBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setApplicationName(u"Tintrex"_s);
        TTitleBar::AddEverywhere();
    }

    void mainWindowIsAsLaidOutBelowTheBar()
    {
        MainWindow made;
        TfrmMain &window = made.window;
        QList<QPair<QWidget *, QRect>> before;
        // Direct children only: a deeper widget's geometry is relative to its parent and would not
        // change. The bar is not in this list, as it is added afterwards.
        for (QWidget *child : window.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            before.append({child, child->geometry()});
        const QSize layout = window.size();

        TTitleBar::AddTo(&window);
        auto *bar = window.findChild<TTitleBar *>();
        QVERIFY(bar);
        const int height = bar->height();
        QVERIFY(height > 0);
        for (const auto &[child, geometry] : std::as_const(before))
            QCOMPARE(child->geometry(), geometry.translated(0, height));
        QCOMPARE(bar->geometry(), QRect(0, 0, layout.width(), height));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the compositor is told: frameless, with limits that are the whole window.
        QWindow *handle = window.windowHandle();
        QVERIFY(handle->flags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(handle->size(), layout + QSize(0, height));
        QCOMPARE(handle->minimumSize(), handle->size());
        QCOMPARE(handle->maximumSize(), handle->size());
        QVERIFY(window.width() >= bar->minimumSizeHint().width()); // the whole title
    }

    // The desktop's text scaling, changed while the window is up, lays it out again at that
    // scale, its bar too, and back; the code typed meanwhile stays, and a notice made before
    // stays between the blue bar and the credits.
    void textScalingLaysTheWindowOutAgain()
    {
        ShownWithBar shown;
        TfrmMain &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *bar = window.findChild<TTitleBar *>();
        const QSize before = window.size();
        const QRect field = window.Edit1->geometry();
        window.Edit1->setText(u"#ACAC96"_s);
        QTest::keyClick(window.pView, Qt::Key_Z, Qt::ControlModifier); // "Nothing to undo"
        auto *notice = window.findChild<QWidget *>(u"Notice"_s);
        QVERIFY(notice);
        const QRect told = notice->geometry();
        const auto betweenBarAndCredits = [&] {
            return notice->y() == window.sbBLUE->geometry().bottom() + 1
                   && notice->geometry().bottom() == window.Label4->y() - 1;
        };
        QVERIFY(betweenBarAndCredits());

        window.FollowTextScale(1.25);
        QCOMPARE(bar->height(), 46); // 37 px at 1
        QCOMPARE(window.size(), QSize(476, 240 + 46)); // the layout's 381x192
        QCOMPARE(window.windowHandle()->minimumSize(), window.size());
        QCOMPARE(window.windowHandle()->maximumSize(), window.size());
        QCOMPARE(window.Edit1->geometry(), QRect(10, 110 + 46, 121, 35)); // 8, 88, 97, 28
        QCOMPARE(window.Edit1->font().pixelSize(), 24); // 19 px at 1
        QCOMPARE(window.Edit1->text(), u"#ACAC96"_s);
        QVERIFY(betweenBarAndCredits());

        window.FollowTextScale(1.0);
        QCOMPARE(window.size(), before);
        QCOMPARE(window.Edit1->geometry(), field);
        QCOMPARE(bar->height(), 37);
        QCOMPARE(notice->geometry(), told);
    }

    // From the right: close, minimise, then where a maximise button would be.
    void buttonsAreTheWindowsOwn_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("minimises");
        QTest::newRow("close") << 0 << true << false;
        QTest::newRow("minimise") << 1 << false << true;
        QTest::newRow("no maximise") << 2 << false << false;
        QTest::newRow("title") << 5 << false << false;
    }

    void buttonsAreTheWindowsOwn()
    {
        QFETCH(int, slot);
        QFETCH(bool, closes);
        QFETCH(bool, minimises);
        ShownWithBar shown;
        TfrmMain &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *bar = window.findChild<TTitleBar *>();
        // Slot 0 is 18 pixels from the right edge, slot 1 is 48, slot 2 is 78 and slot 5 is 168,
        // all at half the bar's height.
        const QPoint point(bar->width() - 6 - 12 - slot * 30, bar->height() / 2);

        QTest::mouseClick(bar, Qt::LeftButton, {}, point);
        QTRY_COMPARE(window.isVisible(), !closes);
        QTRY_COMPARE(window.isMinimized(), minimises);
        // The double click lands on the same point in every row, and must neither maximise the
        // window nor change its size.
        QTest::mouseDClick(bar, Qt::LeftButton, {}, point);
        QVERIFY(!window.isMaximized());
        QCOMPARE(window.windowHandle()->size(), window.maximumSize());
    }

    // Each dialog's own contents start below its bar, and the bar holds the whole title;
    // the owner's bar stays a part of the owner's window.
    void dialogsKeepTheirContents_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("code prompt") << 0;
        QTest::newRow("message") << 1;
        QTest::newRow("colour dialog") << 2;
    }

    void dialogsKeepTheirContents()
    {
        QFETCH(int, which);
        ShownWithBar shown;
        TfrmMain &window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool checked = false;
        DialogScript script({[&](QDialog *dialog) {
            const auto *bar = dialog->findChild<TTitleBar *>();
            QVERIFY(bar);
            QVERIFY(dialog->windowHandle()->flags().testFlag(Qt::FramelessWindowHint));
            QVERIFY2(dialog->width() >= bar->minimumSizeHint().width(), qPrintable(dialog->windowTitle()));
            for (QWidget *child : dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (child != bar && child->objectName() != u"windowEdge"_s && child->isVisible())
                    QVERIFY2(child->y() >= bar->height(), child->metaObject()->className());
            if (which == 0) {
                QCOMPARE(dialog->minimumSize(), dialog->size());
                QCOMPARE(dialog->maximumSize(), dialog->size());
            }
            checked = true;
            dialog->reject();
        }});
        if (which == 0)
            InputBox(&window, u"HTML to Color"_s, u"Введите HTML код цвета. Напр: ACAC96"_s, u"000000"_s);
        else if (which == 1)
            ShowMessage(&window, u"Неверный код цвета!"_s);
        else
            TColorDialog::Create(&window)->Execute();
        // A native bar gets no pointer moves on Wayland: its buttons would stop lighting up.
        QCOMPARE(window.findChild<TTitleBar *>()->internalWinId(), WId(0));
        QVERIFY(checked);
        QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(u", ")));
    }
};

QTEST_MAIN(TitleBarTest)
#include "tst_titlebar.moc"
