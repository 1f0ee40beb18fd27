// A long session on the real window, on the X server in DISPLAY, and its anonymous memory
// (heap and stacks, RssAnon) as it goes. The user's part is played by Qt Test's input in
// the program, each action waited for before the next:
//   session mixed 2000,12000,50000   mixed actions (the bars, drags, pastes, both menus,
//                                    the prompt, the colour dialog, undo and redo, the
//                                    text box), memory after each count:
//     anon_kb_at_2000=5120 anon_kb_at_12000=5300 anon_kb_at_50000=5400 bytes_per_action=4.7
//   session prompts 300              the code prompt opened and cancelled, after a
//                                    warm-up of 50: prompt_bytes=120
// bytes_per_action is the growth after the first count, over the actions after it.
#include "DialogScript.h"
#include "UserInput.h"
#include "uMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long AnonymousKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    return -1;
}

// Waits, bounded, until ready holds, handling events meanwhile.
bool WaitFor(const std::function<bool()> &ready)
{
    QElapsedTimer waited;
    waited.start();
    while (!ready()) {
        if (waited.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Shown and drawn, then let go with Escape.
void DrawnThenEscaped(QWidget *window)
{
    (void)QTest::qWaitForWindowExposed(window);
    QCoreApplication::processEvents();
    QTest::keyClick(window, Qt::Key_Escape);
}

class Session
{
public:
    explicit Session(TfrmMain &window)
        : window(window),
          random(20270105)
    {
    }

    int kind = 0; // of the last action, for a report

    bool Prompt(bool confirm)
    {
        DialogScript script({[&](QDialog *dialog) {
            if (!confirm)
                return DrawnThenEscaped(dialog);
            (void)QTest::qWaitForWindowExposed(dialog);
            TypeInto(dialog->findChild<QLineEdit *>(), Code().mid(1)); // the prompt takes no #
            QTest::keyClick(dialog, Qt::Key_Return);
        }});
        QTest::mouseClick(window.cmdH2C, Qt::LeftButton);
        return script.played() == 1 && script.problems.isEmpty();
    }

    bool Act()
    {
        QScrollBar *bars[] = {window.sbRED, window.sbGREEN, window.sbBLUE};
        QScrollBar *bar = bars[random.bounded(3)];
        kind = random.bounded(20);
        switch (kind) {
        case 0: case 1: case 2: case 3: case 4: case 5: {
            const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                                                QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage};
            QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, parts[random.bounded(4)]).center());
            break;
        }
        case 6: case 7: { // a drag of the thumb, step by step to a random place and back part way
            const QPoint from = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
            QTest::mousePress(bar, Qt::LeftButton, {}, from);
            const int to = random.bounded(bar->width());
            for (int step = 1; step <= 8; ++step) {
                QTest::mouseMove(bar, QPoint(from.x() + (to - from.x()) * step / 8, from.y()));
                QCoreApplication::processEvents();
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(to, from.y()));
            break;
        }
        case 8: case 9: { // a paste; now and then of no colour, which a message tells
            const bool valid = random.bounded(8) != 0;
            QApplication::clipboard()->setText(valid ? Code() : QStringLiteral("no colour"));
            DialogScript script({DrawnThenEscaped});
            QTest::keyClick(Focused(), Qt::Key_V, Qt::ControlModifier);
            if (!script.problems.isEmpty()) // a message is modal: shown, it has been answered by now
                return false;
            break;
        }
        case 10: case 11: case 12: { // the forms menu, on the preview or on the code field
            RightClick(random.bounded(3) == 0 ? static_cast<QWidget *>(window.Edit1) : window.pView);
            if (!WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
                return false;
            DrawnThenEscaped(QApplication::activePopupWidget());
            if (!WaitFor([] { return QApplication::activePopupWidget() == nullptr; }))
                return false;
            break;
        }
        case 13: case 14:
            return Prompt(random.bounded(2) == 0);
        case 15: {
            DialogScript script({DrawnThenEscaped});
            QTest::mouseClick(window.cmdC2H, Qt::LeftButton);
            return script.played() == 1 && script.problems.isEmpty();
        }
        case 16: case 17:
            QTest::keyClick(Focused(), Qt::Key_Z,
                            random.bounded(3) == 0 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            break;
        case 18:
            QTest::mouseClick(window.cbText, Qt::LeftButton);
            break;
        default:
            bar->setFocus();
            QTest::keyClick(bar, random.bounded(2) == 0 ? Qt::Key_Left : Qt::Key_PageDown);
            break;
        }
        QCoreApplication::processEvents(); // the painting it brings
        return true;
    }

private:
    QWidget *Focused() const { return QApplication::focusWidget() ? QApplication::focusWidget() : &window; }
    QString Code() { return QStringLiteral("#%1").arg(random.bounded(1 << 24), 6, 16, QLatin1Char('0')); }

    TfrmMain &window;
    QRandomGenerator random;
};

std::vector<int> Counts(const char *list)
{
    std::vector<int> counts;
    for (const QByteArray &count : QByteArray(list).split(','))
        counts.push_back(count.toInt());
    return counts;
}

// The prompt opened and cancelled, after a warm-up.
int Prompts(Session &session, int prompts)
{
    for (int i = 0; i < 50; ++i)
        if (!session.Prompt(false))
            return 1;
    const long before = AnonymousKilobytes();
    for (int i = 0; i < prompts; ++i)
        if (!session.Prompt(false))
            return 1;
    std::printf("prompt_bytes=%.0f\n", double(AnonymousKilobytes() - before) * 1024 / prompts);
    return 0;
}

int Mixed(Session &session, const std::vector<int> &counts)
{
    long first = 0;
    int done = 0;
    for (const int count : counts) {
        for (; done < count; ++done) {
            if (!session.Act()) {
                std::fprintf(stderr, "session: action %d (kind %d) did not finish\n", done, session.kind);
                return 1;
            }
        }
        const long anonymous = AnonymousKilobytes();
        if (count == counts.front())
            first = anonymous;
        std::printf("anon_kb_at_%d=%ld ", count, anonymous);
        std::fflush(stdout);
    }
    std::printf("bytes_per_action=%.1f\n", double(AnonymousKilobytes() - first) * 1024 / (done - counts.front()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "mixed") != 0 && std::strcmp(argv[1], "prompts") != 0)) {
        std::fprintf(stderr, "usage: session mixed COUNT,COUNT,... | session prompts COUNT\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tintrex"));
    TfrmMain window;
    frmMain = &window;
    window.show();
    window.activateWindow(); // a bare X server has no window manager to do it
    int status = 1;
    if (QTest::qWaitForWindowActive(&window)) {
        Session session(window);
        status = std::strcmp(argv[1], "prompts") == 0 ? Prompts(session, std::atoi(argv[2]))
                                                      : Mixed(session, Counts(argv[2]));
    }
    frmMain = nullptr;
    return status;
}
