/*
 * Drives a ColorHistory from small scripts written as strings and checks what it then shows. Each
 * data row holds a list of actions; Play turns them into calls on a fresh history, and the test
 * slot compares the outcome with the row's expected codes. One table covers undo and redo, the
 * other the list of recent colours. Colours are compared as display codes, so a failed row prints
 * something readable. Exhaust steps the history as it reads it, so the order of the comparisons
 * matters.
 */
#include "ColorHistory.h"
#include "ColorRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString Code(TColor color) { return DisplayCode(RedOf(color), GreenOf(color), BlueOf(color)); }

QStringList Codes(const std::vector<TColor> &colors)
{
    QStringList codes;
    for (TColor color : colors)
        codes << Code(color);
    return codes;
}

// Undoes (or redoes) until there is nothing left, giving the colour each one showed.
QStringList Exhaust(ColorHistory &history, std::optional<TColor> (ColorHistory::*step)())
{
    QStringList shown;
    // An empty optional ends the loop, so the history is left at its last undo or redo step, and
    // the next call to Exhaust starts from there.
    for (std::optional<TColor> color = (history.*step)(); color; color = (history.*step)())
        shown << Code(*color);
    return shown;
}

// "#0A0B0C" for a step number, every one another colour.
QString StepCode(int step) { return Code(RGB(std::uint8_t(step), std::uint8_t(step / 256), 1)); }

// Each action is a word and, but for undo, redo and press, the colour it leaves:
// move (a key step, an arrow or track click), press and release (a drag), apply
// (a paste, drop, typed code, the dialog or a recent entry).
void Play(ColorHistory &history, const QStringList &actions)
{
    for (const QString &action : actions) {
        // "move #010000" splits into two words. "undo" gives just one, which is then both first
        // and last, so the colour parsed from it is invalid but also unused.
        const QStringList words = action.split(u' ');
        const QString &verb = words.first();
        const QColor color = QColor::fromString(words.last());
        // QFAIL returns from Play alone, not from the test slot that called it; that is why both
        // slots ask currentTestFailed() afterwards.
        if (words.size() == 2 && !color.isValid())
            QFAIL(qPrintable(u"no colour in "_s + action));
        if (verb == "move"_L1)
            history.Moved(FromQColor(color));
        else if (verb == "press"_L1)
            history.Pressed();
        else if (verb == "release"_L1)
            history.Released(FromQColor(color));
        else if (verb == "apply"_L1)
            history.Applied(FromQColor(color));
        else if (verb == "undo"_L1)
            history.Undo();
        else if (verb == "redo"_L1)
            history.Redo();
        else
            QFAIL(qPrintable(u"unknown action "_s + action));
    }
}

} // namespace

// Qt Test runs each private slot as a test and finds its rows through the same name with _data
// added, so the two must be renamed together.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    void actionSequences_data();
    void actionSequences();
    void recentColors_data();
    void recentColors();
};

void TestHistory::actionSequences_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QStringList>("redone"); // what each redo shows, from the end of the actions
    QTest::addColumn<QStringList>("undone"); // what each undo shows after those redos

    QTest::newRow("nothing yet") << QStringList() << u"#000000"_s << QStringList() << QStringList();
    QTest::newRow("key steps, one each")
        << QStringList{u"move #010000"_s, u"move #020000"_s, u"move #020100"_s} << u"#020100"_s << QStringList()
        << QStringList{u"#020000"_s, u"#010000"_s, u"#000000"_s};
    // The moves between press and release leave no steps of their own: one undo goes from #C80005
    // straight to #000005, the colour at the press.
    QTest::newRow("a drag is one step")
        << QStringList{u"move #000005"_s, u"press"_s, u"move #100005"_s, u"move #400005"_s, u"move #C80005"_s,
                       u"release #C80005"_s}
        << u"#C80005"_s << QStringList() << QStringList{u"#000005"_s, u"#000000"_s};
    QTest::newRow("a drag back to where it began makes no step")
        << QStringList{u"apply #123456"_s, u"press"_s, u"move #FF3456"_s, u"release #123456"_s} << u"#123456"_s
        << QStringList() << QStringList{u"#000000"_s};
    QTest::newRow("no-ops make no step")
        << QStringList{u"apply #ACAC96"_s, u"move #ACAC96"_s, u"apply #ACAC96"_s, u"press"_s,
                       u"release #ACAC96"_s}
        << u"#ACAC96"_s << QStringList() << QStringList{u"#000000"_s};
    QTest::newRow("an undo is undone by a redo")
        << QStringList{u"apply #FF0000"_s, u"apply #00FF00"_s, u"undo"_s} << u"#FF0000"_s
        << QStringList{u"#00FF00"_s} << QStringList{u"#FF0000"_s, u"#000000"_s};
    // Traced: the first undo finds nothing, the apply gives #FF0000, the next undo #000000 and the
    // one after it nothing; then redo gives #FF0000, redo nothing, and the last undo #000000
    // again.
    QTest::newRow("undo and redo past either end do nothing")
        << QStringList{u"undo"_s, u"apply #FF0000"_s, u"undo"_s, u"undo"_s, u"redo"_s, u"redo"_s, u"undo"_s}
        << u"#000000"_s << QStringList{u"#FF0000"_s} << QStringList{u"#000000"_s};
    // The two undos lead back to #110000. The move then records a step from there, so #220000 and
    // #330000 can no longer be reached.
    QTest::newRow("a change after undos drops the redo steps")
        << QStringList{u"apply #110000"_s, u"apply #220000"_s, u"apply #330000"_s, u"undo"_s, u"undo"_s,
                       u"move #110001"_s}
        << u"#110001"_s << QStringList() << QStringList{u"#110000"_s, u"#000000"_s};
    QTest::newRow("a no-op after undos keeps the redo steps")
        << QStringList{u"apply #110000"_s, u"apply #220000"_s, u"undo"_s, u"move #110000"_s,
                       u"apply #110000"_s}
        << u"#110000"_s << QStringList{u"#220000"_s} << QStringList{u"#110000"_s, u"#000000"_s};
    // The undo and redo between press and release change nothing, and the release still records
    // the drag as one step back to #0000FF.
    QTest::newRow("no undo while a drag is under way")
        << QStringList{u"apply #0000FF"_s, u"press"_s, u"move #8000FF"_s, u"undo"_s, u"redo"_s,
                       u"release #8000FF"_s}
        << u"#8000FF"_s << QStringList() << QStringList{u"#0000FF"_s, u"#000000"_s};

    // One more step than kept, then twice as many: the oldest go, the latest 100 stay.
    for (int steps : {int(ColorHistory::StepLimit) + 1, 2 * int(ColorHistory::StepLimit)}) {
        QStringList actions;
        for (int step = 1; step <= steps; ++step)
            actions << u"move "_s + StepCode(step);
        QStringList undone;
        // An undo shows the colour before its step, so the list starts one below the last. For 101
        // steps it runs from 100 down to 1, and the black at the start is out of reach.
        for (int step = steps - 1; step >= steps - int(ColorHistory::StepLimit); --step)
            undone << StepCode(step);
        QTest::addRow("%d steps, the last 100 kept", steps) << actions << StepCode(steps) << QStringList() << undone;
    }
    {
        // 150 steps undone as far as they go: only the latest 100 come back.
        QStringList actions;
        for (int step = 1; step <= 150; ++step)
            actions << u"apply "_s + StepCode(step);
        // Five undos more than are kept: 100 of them go back from step 150 to step 50, the other
        // five find nothing.
        for (std::size_t i = 0; i < ColorHistory::StepLimit + 5; ++i)
            actions << u"undo"_s;
        QStringList redone;
        QStringList undone;
        for (int step = 51; step <= 150; ++step) {
            redone << StepCode(step);
            // Redos climb from 51 to 150 while undos come down from 149 to 50, hence the prepend.
            undone.prepend(StepCode(step - 1));
        }
        QTest::newRow("150 steps undone as far as they go") << actions << StepCode(50) << redone << undone;
    }
}

void TestHistory::actionSequences()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, present);
    QFETCH(QStringList, redone);
    QFETCH(QStringList, undone);

    ColorHistory history;
    Play(history, actions);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Code(history.Present()), present);
    // The redos come first because they bring the history to its newest end, where the expected
    // undos begin.
    QCOMPARE(Exhaust(history, &ColorHistory::Redo), redone);
    QCOMPARE(Exhaust(history, &ColorHistory::Undo), undone);
    // Redone all the way back: the same colours the other way round, ending where the undos began.
    if (undone.isEmpty())
        return;
    // The last undo's colour is the one now present, so a redo does not show it and it is skipped.
    // With undone #FF0000, #000000 and redone #00FF00, back becomes #FF0000, #00FF00. An empty
    // list has no element to skip, hence the return above.
    QStringList back(undone.rbegin() + 1, undone.rend());
    back << (redone.isEmpty() ? present : redone.last());
    QCOMPARE(Exhaust(history, &ColorHistory::Redo), back);
}

// Which colours join the recent ones, and how they are listed.
void TestHistory::recentColors_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("recent");

    QTest::newRow("none at start") << QStringList() << QStringList();
    QTest::newRow("the present colour left out") << QStringList{u"apply #FF0000"_s} << QStringList();
    // The closing move makes #0000FE the present colour, so that #0000FF, applied last, is no
    // longer left out of the list.
    QTest::newRow("newest first")
        << QStringList{u"apply #FF0000"_s, u"apply #00FF00"_s, u"apply #0000FF"_s, u"move #0000FE"_s}
        << QStringList{u"#0000FF"_s, u"#00FF00"_s, u"#FF0000"_s};
    QTest::newRow("each once: applied again moves to the front")
        << QStringList{u"apply #FF0000"_s, u"apply #00FF00"_s, u"apply #FF0000"_s, u"apply #0000FF"_s}
        << QStringList{u"#FF0000"_s, u"#00FF00"_s};
    // The last move takes the present off #810000, which would otherwise be hidden. #800000,
    // passed during the drag, stays out.
    QTest::newRow("the end of a drag joins, key steps and its own moves do not")
        << QStringList{u"move #010000"_s, u"move #020000"_s, u"press"_s, u"move #800000"_s, u"release #810000"_s,
                       u"move #820000"_s}
        << QStringList{u"#810000"_s};
    QTest::newRow("a no-op does not join")
        << QStringList{u"apply #FF0000"_s, u"apply #00FF00"_s, u"apply #00FF00"_s, u"press"_s,
                       u"release #00FF00"_s, u"move #00FF01"_s}
        << QStringList{u"#00FF00"_s, u"#FF0000"_s};
    // Ends on #FF0001, which came by a key step and so never joined; both applied colours are
    // listed, in the order they were applied and not that of the undos.
    QTest::newRow("undo and redo add nothing, and the colour undone to is left out")
        << QStringList{u"apply #FF0000"_s, u"move #FF0001"_s, u"apply #00FF00"_s, u"undo"_s, u"undo"_s,
                       u"redo"_s}
        << QStringList{u"#00FF00"_s, u"#FF0000"_s};
    // Nine colours are applied and the present #000009 is left out, so the history has to remember
    // nine for eight to be listed.
    QTest::newRow("the present among them: still eight listed")
        << QStringList{u"apply #000001"_s, u"apply #000002"_s, u"apply #000003"_s, u"apply #000004"_s,
                       u"apply #000005"_s, u"apply #000006"_s, u"apply #000007"_s, u"apply #000008"_s,
                       u"apply #000009"_s}
        << QStringList{u"#000008"_s, u"#000007"_s, u"#000006"_s, u"#000005"_s,
                       u"#000004"_s, u"#000003"_s, u"#000002"_s, u"#000001"_s};
    // Here the present #00000B came by a move and takes no place among the recent ones, so the
    // limit of eight alone drops #000002 and #000001.
    QTest::newRow("up to eight, the oldest go")
        << QStringList{u"apply #000001"_s, u"apply #000002"_s, u"apply #000003"_s, u"apply #000004"_s,
                       u"apply #000005"_s, u"apply #000006"_s, u"apply #000007"_s, u"apply #000008"_s,
                       u"apply #000009"_s, u"apply #00000A"_s, u"move #00000B"_s}
        << QStringList{u"#00000A"_s, u"#000009"_s, u"#000008"_s, u"#000007"_s,
                       u"#000006"_s, u"#000005"_s, u"#000004"_s, u"#000003"_s};
}

void TestHistory::recentColors()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, recent);
    ColorHistory history;
    Play(history, actions);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Codes(history.Recent()), recent);
}

// The history is called directly, with no widgets or event loop, so no application object is
// created.
QTEST_APPLESS_MAIN(TestHistory)
#include "tst_history.moc"
