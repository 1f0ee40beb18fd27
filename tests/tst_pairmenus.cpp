#include "MainWindowFixture.h"
#include "UserInput.h"
#include "VisionWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <dlfcn.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {
std::atomic<int> GlyphLoads = 0;
} // namespace

// Counts FreeType's glyph loads: a glyph measured or drawn for the first time at its size.
extern "C" int FT_Load_Glyph(void *face, unsigned glyph, int flags)
{
    ++GlyphLoads;
    static const auto real = reinterpret_cast<int (*)(void *, unsigned, int)>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
    return real(face, glyph, flags);
}

namespace {

// What a menu shows, separators as "-", entries Qt hides left out.
QStringList Shown(const QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        if (!menu->actionGeometry(action).isEmpty())
            texts << (action->isSeparator() ? u"-"_s : action->text());
    return texts;
}

QAction *Entry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QAction *EntryStarting(const QMenu *menu, const QString &start)
{
    for (QAction *action : menu->actions())
        if (action->text().startsWith(start))
            return action;
    return nullptr;
}

QMenu *OpenedMenu()
{
    QMenu *menu = nullptr;
    const bool shown = QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
    return shown && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

} // namespace

// The forms menu's entries beside the forms, and the colour-vision window they open.
class TestPairMenus : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void firstOpeningFindsItsGlyphs(); // first: the glyphs it finds are made once a process
    void organisation_data();
    void organisation();
    void applies_data();
    void applies();
    void copyName();
    void visionWindow();

private:
    // One step of the history, as the entries' colours are.
    void paste(const QString &code) const
    {
        QApplication::clipboard()->setText(code);
        QTest::keyClick(window->pView, Qt::Key_V, Qt::ControlModifier);
    }
};

// The menu is drawn in a font the window does not use; its glyphs are made after the
// window's first frame, so that its first opening, in a named colour, has none to make.
void TestPairMenus::firstOpeningFindsItsGlyphs()
{
    QCoreApplication::processEvents(); // what comes after the window's first frame
    const int before = GlyphLoads;
    QTest::keyClick(window->pView, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = OpenedMenu();
    QVERIFY(menu);
    menu->repaint();
    QVERIFY(Entry(menu, u"Copy name: black"_s));
    QCOMPARE(GlyphLoads - before, 0);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestPairMenus::organisation_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("named");
    QTest::newRow("a named colour") << QColor(0x46, 0x82, 0xB4) << true;
    QTest::newRow("no name of its own") << QColor(0x1E, 0x88, 0xE5) << false;
}

// The forms first, the name when it is exact, then the submenus, each entry saying what it
// does; a keyboard menu still opens on its first form.
void TestPairMenus::organisation()
{
    QFETCH(QColor, color);
    QFETCH(bool, named);
    moveBars(color.red(), color.green(), color.blue());
    QTest::keyClick(window->pView, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = OpenedMenu();
    QVERIFY(menu);
    QCOMPARE(menu->activeAction(), menu->actions().first());
    const QStringList texts = Shown(menu);
    const QString code = color.name(QColor::HexRgb).toUpper();
    QCOMPARE(texts.first(), code);
    QStringList after = {u"-"_s, u"Make readable"_s, u"Apply a shade"_s, u"Apply a harmony"_s, u"Colour vision views…"_s};
    if (named)
        after.prepend(u"Copy name: steelblue"_s);
    QCOMPARE(texts.mid(10), after);
    for (const QString &title : {u"Make readable"_s, u"Apply a shade"_s, u"Apply a harmony"_s})
        QVERIFY2(Entry(menu, title)->menu(), qPrintable(title));
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestPairMenus::applies_data()
{
    QTest::addColumn<QString>("background"); // pasted before Text is ticked; empty: not ticked
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("entries");
    // The background, #1E88E5 under the white word, changes; in text mode the word, #1E88E5 too.
    QTest::newRow("readable, background") << QString() << u"Make readable"_s << u"Background to 4.5:1 (AA): "_s
                                          << QStringList{u"Background to 4.5:1 (AA): #0078D4"_s,
                                                         u"Background to 7:1 (AAA): #0057B0"_s};
    QTest::newRow("readable, word on black")
        << u"#000000"_s << u"Make readable"_s << u"Word to 7:1 (AAA): "_s
        << QStringList{u"Word already reaches 4.5:1 (AA)"_s, u"Word to 7:1 (AAA): #3499F7"_s};
    QTest::newRow("readable, word on grey, AAA out of reach")
        << u"#777777"_s << u"Make readable"_s << u"Word to 4.5:1 (AA): "_s
        << QStringList{u"Word to 4.5:1 (AA): #000325"_s, u"No colour reaches 7:1 (AAA) against #777777"_s};
    QTest::newRow("shade") << QString() << u"Apply a shade"_s << u"Lightness 30%: "_s << QStringList();
    QTest::newRow("harmony") << QString() << u"Apply a harmony"_s << u"Complement: "_s << QStringList();
}

// An entry applies its colour as a paste does: the bars move, the refresh runs, one undo step.
void TestPairMenus::applies()
{
    QFETCH(QString, background);
    QFETCH(QString, submenu);
    QFETCH(QString, entry);
    QFETCH(QStringList, entries);
    const bool textMode = !background.isNull();
    if (textMode) {
        paste(background);
        QTest::mouseClick(window->cbText, Qt::LeftButton);
    }
    paste(u"#1E88E5"_s);
    verifyRefreshed(0x1E, 0x88, 0xE5);
    RightClick(window->pView);
    QMenu *menu = OpenedMenu();
    QVERIFY(menu);
    QMenu *sub = Entry(menu, submenu)->menu();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(sub->menuAction()).center());
    QTRY_VERIFY(sub->isVisible());
    // A screen reader finds the submenu under its entry alone, not among the window's menus too.
    QCOMPARE(QAccessible::queryAccessibleInterface(window.get())
                 ->indexOfChild(QAccessible::queryAccessibleInterface(sub)),
             -1);
    if (!entries.isEmpty())
        QCOMPARE(Shown(sub), entries);
    QAction *chosen = EntryStarting(sub, entry);
    QVERIFY2(chosen, qPrintable(Shown(sub).join(u", ")));
    QCOMPARE(Shown(sub).size(), submenu == u"Apply a shade"_s ? 9 : submenu == u"Apply a harmony"_s ? 5 : 2);
    const QColor applied(chosen->text().section(u' ', -1));
    QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(chosen).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    verifyRefreshed(applied.red(), applied.green(), applied.blue());
    const TPanel::Colors shown = window->pView->Shown();
    QCOMPARE(ToQColor(textMode ? shown.word : shown.background), applied);
    if (textMode)
        QCOMPARE(ToQColor(shown.background), QColor(background)); // the other colour stays
    QTest::keyClick(window->pView, Qt::Key_Z, Qt::ControlModifier);
    verifyRefreshed(0x1E, 0x88, 0xE5);
}

// Copy name copies the name, with the colour, and says so.
void TestPairMenus::copyName()
{
    moveBars(0x46, 0x82, 0xB4);
    RightClick(window->pView);
    QMenu *menu = OpenedMenu();
    QVERIFY(menu);
    QApplication::clipboard()->clear();
    QAction *copy = Entry(menu, u"Copy name: steelblue"_s);
    QVERIFY(copy);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), u"steelblue"_s);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(0x46, 0x82, 0xB4));
    verifyTold(u"Copied steelblue"_s);
}

// Made on first use, not modal, of a fixed size; it follows the pair and closes with Escape.
void TestPairMenus::visionWindow()
{
    QCOMPARE(window->VisionWindow, nullptr);
    const QSize mainSize = window->size();
    paste(u"#FF0000"_s);
    RightClick(window->pView);
    QMenu *menu = OpenedMenu();
    QVERIFY(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(Entry(menu, u"Colour vision views…"_s)).center());
    QTRY_VERIFY(window->VisionWindow && window->VisionWindow->isVisible());
    TVisionWindow *vision = window->VisionWindow;
    QVERIFY(!vision->isModal() && !QApplication::activeModalWidget());
    QCOMPARE(vision->minimumSize(), vision->maximumSize());
    const auto tile = [vision](int i) {
        return QAccessible::queryAccessibleInterface(vision->findChild<QLabel *>(u"vision%1"_s.arg(i)))->text(QAccessible::Name);
    };
    QCOMPARE(tile(0), u"Protanopia: Word #FFFFFF on #271D00, 16.6:1, AAA"_s);
    QCOMPARE(tile(3), u"Achromatopsia: Word #FFFFFF on #7F7F7F, 4:1, fail"_s);
    moveBars(0x00, 0xFF, 0x00);
    QCOMPARE(tile(0), u"Protanopia: Word #FFFFFF on #FFC900, 1.5:1, fail"_s);
    QCOMPARE(tile(2), u"Tritanopia: Word #FFFFFF on #00EDB0, 1.5:1, fail"_s);
    QCOMPARE(window->size(), mainSize);
    // Every caption's lines fit its room, and the tiles lie inside the window.
    moveBars(0xDD, 0xDD, 0xDD);
    for (auto *caption : vision->findChildren<QLabel *>()) {
        const QRect needed = caption->fontMetrics().boundingRect(caption->rect(), int(caption->alignment()), caption->text());
        QVERIFY2(caption->rect().contains(needed) && vision->rect().contains(caption->geometry()),
                 qPrintable(caption->text()));
    }
    vision->activateWindow();
    QTRY_VERIFY(vision->isActiveWindow());
    QTest::keyClick(vision, Qt::Key_Escape);
    QTRY_VERIFY(!vision->isVisible());
}

QTEST_MAIN(TestPairMenus)
#include "tst_pairmenus.moc"
