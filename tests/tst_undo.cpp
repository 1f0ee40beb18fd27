#include "DialogScript.h"
#include "FormsMenu.h"
#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The bars' values serve as the red, green and blue of the current colour, which the tests compare
// before and after an action.
QColor BarsColor(const TfrmMain *window)
{
    return QColor(window->sbRED->value(), window->sbGREEN->value(), window->sbBLUE->value());
}

// Gives the form that the tables and menu entries use: QColor(1, 0, 0) becomes #010000.
QString Code(const QColor &color) { return color.name().toUpper(); }

// Nothing if no menu showed.
QMenu *OpenMenu(QWidget *control)
{
    RightClick(control);
    QMenu *menu = nullptr;
    // The popup may appear only after some events, so this polls. The lambda also stores the menu,
    // and a popup of another type counts as none. The menu must be exposed too before callers
    // click at positions inside it.
    const bool shown = QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
    return shown && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

// This run's colours: the entries with a swatch, which come last.
QList<QAction *> RecentEntries(const QMenu *menu)
{
    // Entries without an icon are skipped until the first swatch. One found after a swatch empties
    // the result, so a misplaced entry makes the callers' comparisons fail.
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (!action->icon().isNull())
            entries << action;
        else if (!entries.isEmpty())
            return {}; // something after them: not where they belong
    }
    return entries;
}

// A screen reader walks the menu's accessible children: those must be the entries shown,
// and an entry given no room (a separator Qt leaves out) must not be among them. It finds the
// menu, named, among the window's children: as a child of the application that the
// application does not list, Orca took it for a window of its own.
void VerifyReaderWalksTheShownEntries(QMenu *menu)
{
    const auto shown =
        std::ranges::count_if(menu->actions(), [menu](QAction *entry) { return !menu->actionGeometry(entry).isEmpty(); });
    QAccessibleInterface *accessibleMenu = QAccessible::queryAccessibleInterface(menu);
    QCOMPARE(accessibleMenu->childCount(), int(shown));
    QCOMPARE(accessibleMenu->text(QAccessible::Name), u"Copy as"_s);
    QAccessibleInterface *window = accessibleMenu->parent();
    QCOMPARE(window->object(), menu->parentWidget()->window());
    const int index = window->indexOfChild(accessibleMenu);
    QVERIFY(index >= 0);
    QCOMPARE(window->child(index), accessibleMenu);
    for (int i = 0; i < accessibleMenu->childCount(); ++i) {
        QAccessibleInterface *entry = accessibleMenu->child(i);
        QCOMPARE(entry->parent(), accessibleMenu);
        QCOMPARE(accessibleMenu->indexOfChild(entry), i);
        // A submenu is its entry's one child, and says so.
        if (QMenu *submenu = menu->actions()[i]->menu()) {
            QCOMPARE(entry->childCount(), 1);
            QCOMPARE(entry->child(0)->object(), submenu);
            QCOMPARE(entry->child(0)->parent(), entry);
        }
    }
}

QStringList Texts(const QList<QAction *> &entries)
{
    QStringList texts;
    for (const QAction *entry : entries)
        texts << entry->text();
    return texts;
}

} // namespace

// Undo, redo and the recent colours, driven as a user drives them.
class TestUndo : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void undoAndRedo_data();
    void undoAndRedo();
    void recentColorsInTheMenu_data();
    void recentColorsInTheMenu();
    void recentColorsOnTheCodeField();
    void openingsKeepNothing();

private:
    // These stay out of the slots section because Qt Test would run private slots as tests. A
    // failed check in one ends only that helper, not the test that called it.
    void play(const QString &action);
    void drag(QScrollBar *bar, bool toTheRight);
    void backToTheWindow();
    void typeCode(const QString &code);
    void pickInDialog(const QString &code);
    void drop(const QString &text);
    void chooseRecent(int index);

    QColor background = Qt::black; // what the preview should show
    QColor caption = Qt::white;
};

// A whole drag of the thumb, past the middle, to one end of the bar and a little beyond.
void TestUndo::drag(QScrollBar *bar, bool toTheRight)
{
    // Taken before the press, because the thumb moves with the drag; its middle gives the height
    // for all the moves.
    const QRect thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
    QTRY_VERIFY(bar->isSliderDown());
    const int end = toTheRight ? bar->width() + 20 : -20;
    // The pointer goes to the middle, back to a third and then 20 pixels past the end, so the bar
    // takes several values on the way and is certain to reach its limit. All of them must still
    // count as one undo step.
    for (int x : {bar->width() / 2, bar->width() / 3, end})
        QTest::mouseMove(bar, QPoint(x, thumb.center().y()));
    QTRY_COMPARE(bar->value(), toTheRight ? bar->maximum() : bar->minimum());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(end, thumb.center().y()));
    QTRY_VERIFY(!bar->isSliderDown());
}

// A closed dialog hands the activation back to the window; a bare platform with no
// window manager leaves it with the hidden dialog.
void TestUndo::backToTheWindow()
{
    window->activateWindow();
    // Activation can arrive late, so wait for it; the actions that follow depend on focus in this
    // window.
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
}

void TestUndo::typeCode(const QString &code)
{
    // The script must exist before the click, since the dialog opens and closes within it: the
    // checks right after the click already expect one dialog played and no problems.
    DialogScript script({[&](QDialog *dialog) {
        TypeInto(dialog->findChild<QLineEdit *>(), code);
        QTest::keyClick(dialog, Qt::Key_Return);
    }});
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);
    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), 1u);
    backToTheWindow();
}

void TestUndo::pickInDialog(const QString &code)
{
    DialogScript script({[&](QDialog *dialog) {
        // A spin box keeps a line edit of its own inside. Those are passed over so that the code
        // is not typed into a number field.
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                TypeInto(edit, code);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), 1u);
    backToTheWindow();
}

// As another program's drag delivers it, onto the preview.
void TestUndo::drop(const QString &text)
{
    // The data lives on the stack until both events are handled, as sendEvent() delivers at once.
    QMimeData data;
    data.setText(text);
    // The events go to the window, not to the preview, so the preview's centre is converted to
    // window coordinates.
    const QPoint at = window->pView->mapTo(window.get(), window->pView->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // A real drag delivers a drop only after its enter was accepted, so this has to hold first.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &dropped);
    QVERIFY(dropped.isAccepted());
}

// The index-th of the recent colours, from the preview's menu.
void TestUndo::chooseRecent(int index)
{
    QMenu *menu = OpenMenu(window->pView);
    QVERIFY(menu);
    const QList<QAction *> recent = RecentEntries(menu);
    // Guards the lookup below against an index past the end, and lists the entries found in the
    // failure message.
    QVERIFY2(index < recent.size(), qPrintable(Texts(recent).join(u", ")));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(recent[index]).center());
    // The menu must be gone before the next action, or that action's input could go to the popup.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// One user action, as a word and what it acts on:
//   key BAR KEY, arrow BAR +|-, track BAR +|-, drag BAR right|left;
//   paste TEXT, code TEXT (typed into the prompt), dialog CODE, drop TEXT, recent INDEX;
//   tick (the text check box); undo|redo|redoY CONTROL, with Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y there.
void TestUndo::play(const QString &action)
{
    const QStringList words = action.split(u' ');
    const QString &verb = words[0];
    // Everything after the first space, so that a value with spaces stays whole: "drop rgb(0 0
    // 255)" gives "rgb(0 0 255)", while words has it in pieces.
    const QString text = action.section(u' ', 1); // what is pasted, typed or dropped
    // Controls and bars are found by object name, so the names in the data rows must match those
    // of the widgets.
    const auto control = [&](int i) { return window->findChild<QWidget *>(words.value(i)); };
    const auto bar = [&](int i) { return window->findChild<QScrollBar *>(words.value(i)); };
    if (verb == "key"_L1) {
        const int key = QKeySequence::fromString(words[2])[0].key();
        // A colour change moves the focus to the preview, so the bar needs it back before each
        // key.
        bar(1)->setFocus();
        QTest::keyClick(bar(1), Qt::Key(key));
    } else if (verb == "arrow"_L1 || verb == "track"_L1) {
        const bool add = words[2] == "+"_L1;
        const QStyle::SubControl part = verb == "arrow"_L1
                                            ? (add ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine)
                                            : (add ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
        QTest::mouseClick(bar(1), Qt::LeftButton, {}, ScrollBarPart(bar(1), part).center());
    } else if (verb == "drag"_L1) {
        drag(bar(1), words[2] == "right"_L1);
    } else if (verb == "paste"_L1) {
        QApplication::clipboard()->setText(text);
        // The paste goes to whatever has the focus, so it also depends on where the action before
        // left it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    } else if (verb == "code"_L1) {
        typeCode(text);
    } else if (verb == "dialog"_L1) {
        pickInDialog(text);
    } else if (verb == "drop"_L1) {
        drop(text);
    } else if (verb == "recent"_L1) {
        chooseRecent(words[1].toInt());
    } else if (verb == "tick"_L1) {
        QTest::mouseClick(window->cbText, Qt::LeftButton);
    } else if (verb == "undo"_L1 || verb == "redo"_L1 || verb == "redoY"_L1) {
        QWidget *at = control(1);
        QVERIFY2(at, qPrintable(action));
        at->setFocus();
        verifyFocus(at);
        const QKeyCombination keys = verb == "undo"_L1  ? Qt::CTRL | Qt::Key_Z
                                     : verb == "redo"_L1 ? Qt::CTRL | Qt::SHIFT | Qt::Key_Z
                                                         : Qt::CTRL | Qt::Key_Y;
        QTest::keyClick(at, keys.key(), keys.keyboardModifiers());
    } else {
        // A mistyped verb in a row fails the test instead of passing as an action that changed
        // nothing.
        QFAIL(qPrintable(u"unknown action "_s + action));
    }
}

void TestUndo::undoAndRedo_data()
{
    // The two lists run in parallel: shown[i] is the colour after actions[i]. The rows count on a
    // window that starts at #000000.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("shown"); // the colour after each action

    // Three keys reach red 3, two undos go back to 1 and two redos return to 3. The last redo has
    // nothing left and changes nothing.
    QTest::newRow("key steps, undone and redone from the code field")
        << QStringList{u"key sbRED Right"_s, u"key sbRED Right"_s, u"key sbRED Right"_s, u"undo Edit1"_s,
                       u"undo Edit1"_s, u"redo Edit1"_s, u"redoY Edit1"_s, u"redo Edit1"_s}
        << QStringList{u"#010000"_s, u"#020000"_s, u"#030000"_s, u"#020000"_s,
                       u"#010000"_s, u"#020000"_s, u"#030000"_s, u"#030000"_s};
    // Undoing the drag goes from #FF0100 straight to #000100, with none of the values passed on
    // the way.
    QTest::newRow("a drag is one step")
        << QStringList{u"key sbGREEN Right"_s, u"drag sbRED right"_s, u"undo pView"_s, u"redoY sbRED"_s,
                       u"drag sbRED left"_s, u"undo sbRED"_s, u"undo sbRED"_s}
        << QStringList{u"#000100"_s, u"#FF0100"_s, u"#000100"_s, u"#FF0100"_s,
                       u"#000100"_s, u"#FF0100"_s, u"#000100"_s};
    // The track click moves blue by 1 here, like the arrows. Three undos from different controls
    // lead back to black, and a fourth stays there.
    QTest::newRow("arrow and track clicks, one step each")
        << QStringList{u"arrow sbBLUE +"_s, u"track sbBLUE +"_s, u"arrow sbBLUE -"_s, u"undo sbBLUE"_s,
                       u"undo cbText"_s, u"undo cmdH2C"_s, u"undo cmdH2C"_s}
        << QStringList{u"#000001"_s, u"#000002"_s, u"#000001"_s, u"#000002"_s,
                       u"#000001"_s, u"#000000"_s, u"#000000"_s};
    QTest::newRow("a colour brought in is one step, all three bars together")
        << QStringList{u"paste #123456"_s, u"code acac96"_s, u"dialog #ff0000"_s, u"drop rgb(0 0 255)"_s,
                       u"undo pView"_s, u"undo pView"_s, u"undo pView"_s, u"undo pView"_s, u"redo pView"_s}
        << QStringList{u"#123456"_s, u"#ACAC96"_s, u"#FF0000"_s, u"#0000FF"_s,
                       u"#FF0000"_s, u"#ACAC96"_s, u"#123456"_s, u"#000000"_s, u"#123456"_s};
    QTest::newRow("a recent colour chosen is one step")
        << QStringList{u"paste #102030"_s, u"paste #405060"_s, u"recent 0"_s, u"undo Edit1"_s, u"redo Edit1"_s}
        << QStringList{u"#102030"_s, u"#405060"_s, u"#102030"_s, u"#405060"_s, u"#102030"_s};
    // Red is already 0, the later codes name the colour already set, and green is already 255. So
    // one undo goes from green to black, and the second finds nothing.
    QTest::newRow("what changes nothing makes no step")
        << QStringList{u"key sbRED Left"_s, u"paste #00FF00"_s, u"paste 00ff00"_s, u"code 00FF00"_s,
                       u"arrow sbGREEN +"_s, u"undo pView"_s, u"undo pView"_s}
        << QStringList{u"#000000"_s, u"#00FF00"_s, u"#00FF00"_s, u"#00FF00"_s,
                       u"#00FF00"_s, u"#000000"_s, u"#000000"_s};
    // The key step after the undo gives #121111 and discards #222222, so neither redo shortcut
    // does anything. The undos then pass #111111 on the way to black.
    QTest::newRow("a change after undos drops the redo steps")
        << QStringList{u"paste #111111"_s, u"paste #222222"_s, u"undo pView"_s, u"key sbRED Right"_s,
                       u"redo pView"_s, u"redoY Edit1"_s, u"undo pView"_s, u"undo pView"_s}
        << QStringList{u"#111111"_s, u"#222222"_s, u"#111111"_s, u"#121111"_s,
                       u"#121111"_s, u"#121111"_s, u"#111111"_s, u"#000000"_s};
    // Ticking the box leaves the bars at #808080. The undo therefore gives the word #808080, the
    // bars' earlier colour, and not the white it had at first.
    QTest::newRow("undone in text mode, the word takes the colour")
        << QStringList{u"paste #808080"_s, u"tick"_s, u"paste #C80000"_s, u"undo cbText"_s, u"redo cbText"_s}
        << QStringList{u"#808080"_s, u"#808080"_s, u"#C80000"_s, u"#808080"_s, u"#C80000"_s};
    {
        // 105 steps, then more undos than are kept: the last 100 come back.
        QStringList actions, shown;
        for (int step = 1; step <= 105; ++step) {
            actions << u"key sbRED Right"_s;
            shown << Code(QColor(step, 0, 0));
        }
        for (int undo = 1; undo <= 101; ++undo) {
            actions << u"undo pView"_s;
            // Undo 1 shows red 104 and undo 100 shows red 5. Undo 101 stays at 5, because the five
            // oldest steps are no longer kept.
            shown << Code(QColor(std::max(105 - undo, 5), 0, 0));
        }
        QTest::newRow("100 steps kept") << actions << shown;
    }
}

// After every action the bars hold the expected colour, and the refresh has shown it
// as for any move: labels, code, preview and focus.
void TestUndo::undoAndRedo()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, shown);
    QCOMPARE(actions.size(), shown.size());
    // One test object serves all the rows, so the expected colours are reset for each.
    background = Qt::black;
    caption = Qt::white;

    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString context = u"after \"%1\" (action %2)"_s.arg(actions[i]).arg(i);
        const QColor before = BarsColor(window.get());
        play(actions[i]);
        // Stops at the first action that failed and names it, since the checks inside play()
        // cannot end this loop themselves.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(context));
        const QColor after = BarsColor(window.get());
        QVERIFY2(Code(after) == shown[i], qPrintable(u"%1, not %2 "_s.arg(Code(after), shown[i]) + context));
        // Only a changed colour is painted, on the word when the box is ticked and on the
        // background otherwise. Ticking alone therefore changes neither expectation.
        if (after != before)
            (window->cbText->isChecked() ? caption : background) = after;
        verifyShows(after.red(), after.green(), after.blue());
        QVERIFY2(window->pView->palette().color(QPalette::Window) == background, qPrintable(context));
        QVERIFY2(window->pView->palette().color(QPalette::WindowText) == caption, qPrintable(context));
        // "redo" matches redoY as well. Other actions that change nothing have no focus check.
        const bool keyed = actions[i].startsWith(u"undo"_s) || actions[i].startsWith(u"redo"_s);
        if (after != before)
            verifyFocus(window->pView);
        else if (keyed) // an undo or redo with nothing to do leaves the focus where it was
            verifyFocus(window->findChild<QWidget *>(actions[i].section(u' ', 1)));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(context));
    }
}

void TestUndo::recentColorsInTheMenu_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("recent");    // as the menu lists them then
    QTest::addColumn<int>("chosen");            // -1: none
    QTest::addColumn<QStringList>("recentAfter"); // once the chosen one is applied

    QTest::newRow("none at start") << QStringList() << QStringList() << -1 << QStringList();
    // The key step to #FEFF00 and the arrow click to #FEFF01 leave no entry, while the drag's
    // #FFFF00 does. #0000FF came in twice but is listed once, and the current #FF0000 is absent.
    // Choosing entry 2, #FFFF00, puts #FF0000 first.
    QTest::newRow("newest first, each once, the current one left out")
        << QStringList{u"paste #FF0000"_s, u"drag sbGREEN right"_s, u"key sbRED Left"_s, u"arrow sbBLUE +"_s,
                       u"code 0000FF"_s, u"dialog #00ff00"_s, u"drop #0000FF"_s, u"paste #FF0000"_s}
        << QStringList{u"#0000FF"_s, u"#00FF00"_s, u"#FFFF00"_s}
        << 2 << QStringList{u"#FF0000"_s, u"#0000FF"_s, u"#00FF00"_s};
    // The undo makes #FF0000 current again, so #00FF00 is the one entry left; choosing that swaps
    // the two.
    QTest::newRow("undone to one of them, it is left out")
        << QStringList{u"paste #FF0000"_s, u"paste #00FF00"_s, u"undo pView"_s}
        << QStringList{u"#00FF00"_s} << 0 << QStringList{u"#FF0000"_s};
    {
        // Ten colours, the tenth current: the eight before it, then the chosen one first.
        QStringList actions, recent;
        for (int i = 1; i <= 10; ++i)
            actions << u"paste "_s + Code(QColor(i * 20, 0, 0));
        // Reds 180 down to 40 are listed; 200 is current and 20 falls off the end. Choosing index
        // 7, red 40, then gives 200 followed by 180 down to 60.
        for (int i = 9; i >= 2; --i)
            recent << Code(QColor(i * 20, 0, 0));
        QStringList after = recent.first(7);
        after.prepend(Code(QColor(200, 0, 0)));
        QTest::newRow("up to eight") << actions << recent << 7 << after;
    }
}

// Each entry a swatch of its colour, named by its code; choosing one applies it as a paste does.
void TestUndo::recentColorsInTheMenu()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, recent);
    QFETCH(int, chosen);
    QFETCH(QStringList, recentAfter);

    for (const QString &action : actions) {
        play(action);
        verifyFocus(window->pView); // each of these moves the colour, and the focus with it
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(action));
    }
    const QColor before = BarsColor(window.get());
    QMenu *menu = OpenMenu(window->pView);
    QVERIFY(menu);
    const QList<QAction *> entries = RecentEntries(menu);
    QCOMPARE(Texts(entries), recent);
    VerifyReaderWalksTheShownEntries(menu);
    QAccessibleInterface *accessibleMenu = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(accessibleMenu);
    for (QAction *entry : entries) {
        const QImage swatch = entry->icon().pixmap(16).toImage();
        QCOMPARE(Code(swatch.pixelColor(swatch.rect().center())), entry->text());
        const int index = int(menu->actions().indexOf(entry));
        // Heard apart from the forms, which show the same codes.
        QCOMPARE(accessibleMenu->child(index)->text(QAccessible::Name), u"Apply "_s + entry->text());
    }
    // Under a heading that the keys pass over.
    if (!entries.isEmpty()) {
        QAction *heading = menu->actions()[menu->actions().indexOf(entries[0]) - 1];
        QCOMPARE(heading->text(), u"Recent colours"_s);
        QVERIFY(!heading->isEnabled());
        const QAccessible::State state = QAccessible::queryAccessibleInterface(heading)->state();
        QVERIFY(state.disabled && !state.focusable);
    }
    if (chosen < 0) {
        menu->close();
        return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entries[chosen]).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    const QColor applied(recent[chosen]);
    verifyRefreshed(applied.red(), applied.green(), applied.blue());

    menu = OpenMenu(window->pView);
    QVERIFY(menu);
    QCOMPARE(Texts(RecentEntries(menu)), recentAfter);
    VerifyReaderWalksTheShownEntries(menu);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    play(u"undo pView"_s);
    QCOMPARE(BarsColor(window.get()), before); // one step, like a paste
}

// The code field's menu has its own entries first, then the same forms and colours.
void TestUndo::recentColorsOnTheCodeField()
{
    for (const QString &action : {u"paste #102030"_s, u"paste #405060"_s}) {
        play(action);
        verifyFocus(window->pView);
    }
    QMenu *menu = OpenMenu(window->Edit1);
    QVERIFY(menu);
    QVERIFY(menu != static_cast<QMenu *>(window->FormsMenu));
    const QList<QAction *> entries = RecentEntries(menu);
    QCOMPARE(Texts(entries), QStringList{u"#102030"_s});
    VerifyReaderWalksTheShownEntries(menu);
    QCOMPARE(QAccessible::queryAccessibleInterface(entries[0])->text(QAccessible::Name), u"Apply #102030"_s);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entries[0]).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    verifyRefreshed(0x10, 0x20, 0x30);
}

// Qt keeps each pixmap that an icon draws in its pixmap cache, under the pixmap's own key, up to
// 10 MiB. Swatches and prompt buttons whose icons were made afresh at each opening filled it over
// a long session, some 18 KiB of heap a round of the two here; drawn again, the same icons take
// nothing more, and a round now leaves about 1 KiB.
void TestUndo::openingsKeepNothing()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer keeps freed memory apart; its leak check runs instead");
#endif
    // Where users run it: on the offscreen platform the heap moves by several KiB a round more,
    // the images its windows draw into among it.
    if (QGuiApplication::platformName() != "xcb"_L1)
        QSKIP("measured on X11");
    const auto round = [this](int i) {
        DialogScript script({[i](QDialog *dialog) { // the prompt, drawn, gives a new recent colour
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            TypeInto(dialog->findChild<QLineEdit *>(), QString::number(i * 0x010203, 16).rightJustified(6, u'0'));
            QTest::keyClick(dialog, Qt::Key_Return);
        }});
        QTest::mouseClick(window->cmdH2C, Qt::LeftButton);
        QCOMPARE(script.played(), 1u);
        backToTheWindow();
        QMenu *menu = OpenMenu(window->pView);
        QVERIFY(menu);
        QCoreApplication::processEvents(); // drawn
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    };
    constexpr int WarmUp = 10, Counted = 30; // after the warm-up, every entry has been drawn once
    const auto used = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // what is already let go
        return mallinfo2().uordblks;
    };
    std::size_t warm = 0;
    for (int i = 1; i <= WarmUp + Counted; ++i) {
        if (i == WarmUp + 1)
            warm = used();
        round(i);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"round %1"_s.arg(i)));
    }
    const auto perRound = (qint64(used()) - qint64(warm)) / Counted;
    QVERIFY2(perRound < 4096, qPrintable(u"%1 bytes a round"_s.arg(perRound)));
}

// The dialog's custom colours go to a settings file of the test's own.
int main(int argc, char *argv[])
{
    // Declared before the application, so it is destroyed after it and the folder is still there
    // while the application shuts down.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    // Both variables are set before QApplication is built, so that settings paths looked up from
    // then on lie in the temporary folder. Without a valid folder no test runs at all.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(u"config"_s).toLocal8Bit());
    QApplication application(argc, argv);
    TestUndo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_undo.moc"
