#include "ColorMime.h"
#include "DialogScript.h"
#include "FormsMenu.h"
#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

enum class Content { Text, Color, Image, Nothing };

QMimeData *MimeData(Content content, const QString &text, const QColor &color)
{
    auto *data = new QMimeData;
    switch (content) {
    case Content::Text:
        data->setText(text);
        break;
    case Content::Color:
        data->setColorData(color);
        break;
    case Content::Image: {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
        break;
    }
    case Content::Nothing:
        break;
    }
    return data;
}

// The windows whose widgets are painted from now on, in the order they are.
class PaintedWindows : public QObject
{
public:
    PaintedWindows() { qApp->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            windows << static_cast<QWidget *>(watched)->window();
        return false;
    }

    QList<const QWidget *> windows;
};

} // namespace

class TestClipboard : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void copyPartOfTheCodeField();
    void paste_data();
    void paste();
    void pasteOnTheCodeField();
    void pasteFromAnotherProgram_data();
    void pasteFromAnotherProgram();
    void drop_data();
    void drop();
    void dragFromThePreview_data();
    void dragFromThePreview();
    void formsMenu_data();
    void formsMenu();
    void keyboardMenuOpensAtItsFirstEntry_data();
    void keyboardMenuOpensAtItsFirstEntry();
    void formsMenuIsMadeOnFirstUse();
    void formsMenuIsDrawnFirst();
    void contrastTooltip();
    void toldWhatAKeyDid_data();
    void toldWhatAKeyDid();
};

void TestClipboard::copy_data()
{
    QTest::addColumn<QString>("from"); // the control with the focus
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Ctrl+C on the preview") << u"pView"_s << false << u"#0A0B0C"_s;
    QTest::newRow("Ctrl+Shift+C on the preview") << u"pView"_s << true << u"0A0B0C"_s;
    QTest::newRow("Ctrl+C on a scroll bar") << u"sbGREEN"_s << false << u"#0A0B0C"_s;
    QTest::newRow("Ctrl+Shift+C on a button") << u"cmdC2H"_s << true << u"0A0B0C"_s;
    // Given the focus as a click does, the field has nothing selected.
    QTest::newRow("Ctrl+C in the code field, nothing selected") << u"Edit1"_s << false << u"#0A0B0C"_s;
}

void TestClipboard::copy()
{
    QFETCH(QString, from);
    QFETCH(bool, shift);
    QFETCH(QString, copied);
    moveBars(10, 11, 12);
    QApplication::clipboard()->clear();
    auto *focus = window->findChild<QWidget *>(from);
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_C, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), copied);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(10, 11, 12));
    verifyTold(u"Copied "_s + copied);
}

// There the field's own copy wins over the window's: the selection alone, as text.
void TestClipboard::copyPartOfTheCodeField()
{
    moveBars(10, 11, 12);
    QApplication::clipboard()->clear();
    window->Edit1->setFocus();
    QTest::keyClick(window->Edit1, Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->Edit1, Qt::Key_Right);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(window->Edit1, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(window->Edit1->selectedText(), u"0B"_s);
    QTest::keyClick(window->Edit1, Qt::Key_C, Qt::ControlModifier);

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), u"0B"_s);
    QVERIFY(!data->hasColor());
}

void TestClipboard::paste_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the code field afterwards; the start is #010203
    QTest::addColumn<QString>("message"); // the first line of the message shown; none when empty

    const QString start = u"#010203"_s;
    QTest::newRow("six digits") << Content::Text << u"acac96"_s << u"#ACAC96"_s << QString();
    QTest::newRow("with #") << Content::Text << u"#ACAC96"_s << u"#ACAC96"_s << QString();
    QTest::newRow("mixed case") << Content::Text << u"#aCaC96"_s << u"#ACAC96"_s << QString();
    QTest::newRow("white space around") << Content::Text << u"  #a6caf0\n"_s << u"#A6CAF0"_s << QString();
    QTest::newRow("Qt colour type") << Content::Color << QString() << u"#A6CAF0"_s << QString();
    QTest::newRow("CSS hsl()") << Content::Text << u"hsl(208 79.3% 50.8% / 0.5)"_s << u"#1E88E5"_s << QString();
    QTest::newRow("CSS oklch()") << Content::Text << u"oklch(61.8% 0.167 250.9)"_s << u"#1E88E5"_s << QString();
    QTest::newRow("named colour") << Content::Text << u"RebeccaPurple"_s << u"#663399"_s << QString();
    QTest::newRow("0-1 floats") << Content::Text << u"0.118, 0.533, 0.898"_s << u"#1E88E5"_s << QString();
    QTest::newRow("transparent refused") << Content::Text << u"transparent"_s << start << u"Not a colour: «transparent»"_s;
    QTest::newRow("mixed triple refused") << Content::Text << u"30, 0.5, 229"_s << start << u"Not a colour: «30, 0.5, 229»"_s;
    QTest::newRow("the colour shown") << Content::Text << u"010203"_s << start << QString();
    QTest::newRow("seven characters with #") << Content::Text << u"#ACAC961"_s << start << u"Not a colour: «#ACAC961»"_s;
    QTest::newRow("five characters") << Content::Text << u"ACAC9"_s << start << u"Not a colour: «ACAC9»"_s;
    QTest::newRow("bad first pair") << Content::Text << u"ZZAC96"_s << start << u"Not a colour: «ZZAC96»"_s;
    QTest::newRow("bad second pair") << Content::Text << u"#ACZZ96"_s << start << u"Not a colour: «#ACZZ96»"_s;
    QTest::newRow("bad third pair") << Content::Text << u"ACAC9Z"_s << start << u"Not a colour: «ACAC9Z»"_s;
    QTest::newRow("full-width look-alikes") << Content::Text << u"\uFF21\uFF23\uFF21\uFF23\uFF19\uFF16"_s << start
                                            << u"Not a colour: «\uFF21\uFF23\uFF21\uFF23\uFF19\uFF16»"_s;
    QTest::newRow("empty clipboard") << Content::Nothing << QString() << start << u"Not a colour: no text."_s;
    QTest::newRow("an image") << Content::Image << QString() << start << u"Not a colour: no text."_s;
    // One line of at most 40 characters, and never half of one that takes two UTF-16 units.
    QTest::newRow("lines and runs of spaces")
        << Content::Text << u"\n  not\ta\n  colour \n"_s << start << u"Not a colour: «not a colour»"_s;
    QTest::newRow("cut at 40 characters") << Content::Text << u"0123456789"_s.repeated(5) << start
                                          << u"Not a colour: «%1…»"_s.arg(u"0123456789"_s.repeated(4));
    QTest::newRow("cut before a character of two units")
        << Content::Text << u"0123456789"_s.repeated(3) + u"012345678\U0001F3A8 and more"_s << start
        << u"Not a colour: «"_s + u"0123456789"_s.repeated(3) + u"012345678…»"_s;
    QTest::newRow("white space only") << Content::Text << u" \n "_s << start << u"Not a colour: no text."_s;
}

void TestClipboard::paste()
{
    QFETCH(Content, content);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    moveBars(1, 2, 3);
    QApplication::clipboard()->setMimeData(MimeData(content, text, QColor(166, 202, 240)));
    window->cbText->setFocus();
    QString messageText;
    DialogScript script({[&](QDialog *dialog) {
        messageText = qobject_cast<QMessageBox *>(dialog)->text();
        QTest::keyClick(dialog, Qt::Key_Return);
    }});
    QTest::keyClick(window->cbText, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(messageText.section(u'\n', 0, 0), message);
    if (!message.isEmpty()) // and then what Tintrex reads
        QVERIFY2(messageText.section(u'\n', 1).startsWith(u"Tintrex reads HTML codes"_s), qPrintable(messageText));
    QCOMPARE(window->Edit1->text(), shown);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(shown));
    verifyFocus(shown != u"#010203"_s ? static_cast<QWidget *>(window->pView) : window->cbText);
}

// The read-only code field takes no text; Ctrl+V there applies the code like anywhere else.
void TestClipboard::pasteOnTheCodeField()
{
    QApplication::clipboard()->setText(u"#A6CAF0"_s);
    window->Edit1->setFocus();
    QTest::keyClick(window->Edit1, Qt::Key_V, Qt::ControlModifier);
    verifyRefreshed(166, 202, 240);
}

// Another program's clipboard, over the X server. Qt waits 5 s for every request to
// an owner that never answers: a paste may ask only once for what does not come.
void TestClipboard::pasteFromAnotherProgram_data()
{
    const QString bothTextTargets = u"UTF8_STRING,text/plain;charset=utf-8"_s;
    QTest::addColumn<QStringList>("ownerArguments");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("requests"); // how many, and the targets asked for
    QTest::newRow("answers nothing") << QStringList() << u"#010203"_s << QByteArray("1 TARGETS");
    QTest::newRow("lists text, never sends it")
        << QStringList({u"--targets"_s, bothTextTargets}) << u"#010203"_s
        << QByteArray("2 TARGETS text/plain;charset=utf-8");
    QTest::newRow("UTF-8 text")
        << QStringList({u"--targets"_s, bothTextTargets, u"--send"_s, u"--caf\u00E9: rgb(10 20 30)"_s})
        << u"#0A141E"_s << QByteArray("2 TARGETS text/plain;charset=utf-8");
    QTest::newRow("UTF8_STRING only")
        << QStringList({u"--targets"_s, u"UTF8_STRING"_s, u"--send"_s, u"0a141e"_s}) << u"#0A141E"_s
        << QByteArray("2 TARGETS UTF8_STRING");
}

void TestClipboard::pasteFromAnotherProgram()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        QSKIP("needs an X server's clipboard; the run on X11 does this");
    QFETCH(QStringList, ownerArguments);
    QFETCH(QString, shown);
    moveBars(1, 2, 3);
    QProcess owner;
    owner.start(QStringLiteral(CLIPBOARD_OWNER), ownerArguments);
    QVERIFY(owner.waitForReadyRead(10000));
    QCOMPARE(owner.readLine(), QByteArray("owner\n"));
    QTRY_VERIFY(!QApplication::clipboard()->ownsClipboard());

    QString messageText;
    DialogScript script({[&](QDialog *dialog) {
        messageText = qobject_cast<QMessageBox *>(dialog)->text();
        QTest::keyClick(dialog, Qt::Key_Return);
    }});
    window->cbText->setFocus();
    QTest::keyClick(window->cbText, Qt::Key_V, Qt::ControlModifier);
    owner.closeWriteChannel();
    QVERIFY(owner.waitForFinished(10000));
    const QByteArray requests = owner.readAllStandardOutput().trimmed();

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(messageText.section(u'\n', 0, 0), shown == u"#010203"_s ? u"Not a colour: no text."_s : QString());
    QCOMPARE(window->Edit1->text(), shown);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(shown));
    QTEST(requests, "requests");
}

void TestClipboard::drop_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QString>("shown"); // empty: the drop is not taken
    QTest::addColumn<QString>("message"); // the first line of the message shown; none when empty
    QTest::newRow("code with # on the preview") << Content::Text << u" #ACAC96 "_s << u"pView"_s << u"#ACAC96"_s << QString();
    QTest::newRow("code on the code field") << Content::Text << u"acac96"_s << u"Edit1"_s << u"#ACAC96"_s << QString();
    QTest::newRow("Qt colour on a scroll bar") << Content::Color << QString() << u"sbRED"_s << u"#A6CAF0"_s << QString();
    QTest::newRow("CSS rgb() on the preview") << Content::Text << u"rgb(172 172 150)"_s << u"pView"_s << u"#ACAC96"_s << QString();
    // Taken, to say why it is no colour.
    QTest::newRow("bad code refused") << Content::Text << u"#ACAC9Z"_s << u"pView"_s << u"#010203"_s
                                      << u"Not a colour: «#ACAC9Z»"_s;
    QTest::newRow("image not taken") << Content::Image << QString() << u"pView"_s << QString() << QString();
}

// Drops reach the window as a drag from another program would deliver them.
void TestClipboard::drop()
{
    QFETCH(Content, content);
    QFETCH(QString, text);
    QFETCH(QString, onto);
    QFETCH(QString, shown);
    QFETCH(QString, message);

    moveBars(1, 2, 3);
    const std::unique_ptr<QMimeData> data(MimeData(content, text, QColor(166, 202, 240)));
    auto *target = window->findChild<QWidget *>(onto);
    const QPoint at = target->rect().center();
    // Delivered where the platform would: the deepest widget that takes drops.
    QWidget *receiver = target->acceptDrops() ? target : window.get();
    const QPoint local = target->mapTo(receiver, at);
    QDragEnterEvent enter(local, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &enter);
    QCOMPARE(enter.isAccepted(), !shown.isEmpty());
    if (shown.isEmpty()) {
        QCOMPARE(window->Edit1->text(), u"#010203"_s);
        return;
    }
    QString messageText;
    DialogScript script({[&](QDialog *dialog) {
        messageText = qobject_cast<QMessageBox *>(dialog)->text();
        QTest::keyClick(dialog, Qt::Key_Return);
    }});
    QDropEvent dropped(local, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &dropped);
    QVERIFY(dropped.isAccepted());
    QCOMPARE(script.problems, QStringList());
    QCOMPARE(messageText.section(u'\n', 0, 0), message);
    verifyRefreshed(RedOf(*ReadPastedCode(shown)), GreenOf(*ReadPastedCode(shown)), BlueOf(*ReadPastedCode(shown)));
}

void TestClipboard::dragFromThePreview_data()
{
    QTest::addColumn<int>("beyondDistance"); // pixels past the platform's drag distance
    QTest::addColumn<bool>("drags");
    QTest::newRow("at the drag distance") << 0 << true;
    QTest::newRow("a pixel short") << -1 << false;
    QTest::newRow("well past it") << 30 << true;
}

void TestClipboard::dragFromThePreview()
{
    if (QGuiApplication::platformName() == u"offscreen"_s)
        QSKIP("the offscreen platform has no drag and drop; the run on X11 does this");
    QFETCH(int, beyondDistance);
    QFETCH(bool, drags);
    moveBars(0x12, 0x34, 0x56);
    QString text;
    QColor color;
    QPixmap picture;
    Qt::DropActions offered;
    bool dragged = false;
    // The drag runs its own loop; look at what it carries, then call it off.
    QTimer look;
    look.setSingleShot(true);
    connect(&look, &QTimer::timeout, this, [&] {
        if (auto *drag = window->pView->findChild<QDrag *>()) {
            dragged = true;
            text = drag->mimeData()->text();
            color = qvariant_cast<QColor>(drag->mimeData()->colorData());
            picture = drag->pixmap();
            offered = drag->supportedActions();
        }
        QDrag::cancel();
    });
    look.start(50);
    const QSignalSpy started(window->pView, &TPanel::dragStarted);
    const QPoint from(10, 10);
    const QPoint to = from + QPoint(QApplication::startDragDistance() + beyondDistance, 0);
    QTest::mousePress(window->pView, Qt::LeftButton, {}, from);
    QTest::mouseMove(window->pView, to);
    QTest::mouseRelease(window->pView, Qt::LeftButton, {}, to);

    QCOMPARE(started.size(), drags ? 1 : 0);
    if (!drags)
        return;
    QVERIFY(dragged);
    QCOMPARE(text, u"#123456"_s);
    QCOMPARE(color, QColor(0x12, 0x34, 0x56));
    // Copy alone, as the colour stays here: a target that takes copies only takes it.
    QCOMPARE(offered, Qt::DropActions(Qt::CopyAction));
    // A swatch of the colour made of the screen's own pixels.
    QCOMPARE(picture.devicePixelRatio(), window->devicePixelRatioF());
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(24, 24));
    QCOMPARE(picture.toImage().pixelColor(picture.width() - 1, picture.height() - 1), QColor(0x12, 0x34, 0x56));
}

void TestClipboard::formsMenu_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("keyboard"); // else a right click
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QStringList>("ownEntries");
    const QStringList field = {u"&Copy"_s, u"-"_s, u"Select All"_s, u"-"_s};
    const QKeyCombination none = Qt::Key_unknown;
    QTest::newRow("right click on the preview") << u"pView"_s << false << none << 4 << QStringList();
    QTest::newRow("Menu key on the preview") << u"pView"_s << true << QKeyCombination(Qt::Key_Menu) << 9 << QStringList();
    QTest::newRow("right click on the code field") << u"Edit1"_s << false << none << 6 << field;
    QTest::newRow("Shift+F10 on the code field") << u"Edit1"_s << true << (Qt::SHIFT | Qt::Key_F10) << 0 << field;
}

// Each entry shows the very text that choosing it copies, with the colour itself.
void TestClipboard::formsMenu()
{
    QFETCH(QString, on);
    QFETCH(bool, keyboard);
    QFETCH(QKeyCombination, keys);
    QFETCH(int, chosen);
    QFETCH(QStringList, ownEntries);

    moveBars(0x1E, 0x88, 0xE5);
    auto *control = window->findChild<QWidget *>(on);
    control->setFocus();
    verifyFocus(control);
    if (keyboard)
        QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
    else
        RightClick(control);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(QTest::qWaitForWindowExposed(menu));

    // What the menu shows, separators as "-": Qt gives the hidden entries, and the
    // separators it leaves out beside them, no room.
    QStringList texts;
    QList<QAction *> entries;
    for (QAction *action : menu->actions()) {
        if (menu->actionGeometry(action).isEmpty())
            continue;
        texts << (action->isSeparator() ? u"-"_s : action->text().section(u'\t', 0, 0)); // shortcuts on some platforms only
        entries << action;
    }
    const QStringList forms = {
        u"#1E88E5"_s,         u"1E88E5"_s,          u"rgb(30 136 229)"_s,      u"rgb(30, 136, 229)"_s,
        u"hsl(208 79.3% 50.8%)"_s, u"hwb(208 11.8% 10.2%)"_s, u"oklch(61.8% 0.167 250.9)"_s, u"30, 136, 229"_s,
        u"0.118, 0.533, 0.898"_s,  u"hsv(208 86.9% 89.8%)"_s,
    };
    // The forms come first; what else the menu holds follows them (tst_pairmenus).
    QCOMPARE(texts.mid(0, ownEntries.size() + forms.size()), ownEntries + forms);

    QApplication::clipboard()->clear();
    QAction *entry = entries[ownEntries.size() + chosen];
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), forms[chosen]);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(0x1E, 0x88, 0xE5));
    verifyShows(0x1E, 0x88, 0xE5); // copying changes nothing
    verifyTold(u"Copied "_s + forms[chosen]);
}

void TestClipboard::keyboardMenuOpensAtItsFirstEntry_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<bool>("clickedFirst"); // a click into the control, else all of it selected
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("Menu key on the preview") << u"pView"_s << false << QKeyCombination(Qt::Key_Menu) << u"#1E88E5"_s;
    QTest::newRow("Shift+F10, the code selected") << u"Edit1"_s << false << (Qt::SHIFT | Qt::Key_F10) << u"&Copy"_s;
    // Nothing selected, Copy is greyed: the next entry, not the separator after it.
    QTest::newRow("Menu key after a click in the code field")
        << u"Edit1"_s << true << QKeyCombination(Qt::Key_Menu) << u"Select All"_s;
}

// Opened from the keyboard, the menu highlights its first entry that can be chosen.
void TestClipboard::keyboardMenuOpensAtItsFirstEntry()
{
    QFETCH(QString, on);
    QFETCH(bool, clickedFirst);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, highlighted);

    moveBars(0x1E, 0x88, 0xE5);
    auto *control = window->findChild<QWidget *>(on);
    control->setFocus();
    verifyFocus(control);
    if (clickedFirst) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QTRY_VERIFY(!window->Edit1->hasSelectedText());
    } else if (control == window->Edit1) {
        window->Edit1->selectAll(); // as a Tab into the field leaves it
    }
    QTest::keyClick(control, keys.key(), keys.keyboardModifiers());
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu->activeAction());
    QCOMPARE(menu->activeAction()->text().section(u'\t', 0, 0), highlighted);
    menu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Start-up makes no menu; the first request does, and later ones use it again.
void TestClipboard::formsMenuIsMadeOnFirstUse()
{
    QCOMPARE(window->FormsMenu, nullptr);
    QCOMPARE(window->findChild<QMenu *>(), nullptr);
    RightClick(window->pView);
    QTRY_VERIFY(window->FormsMenu && window->FormsMenu->isVisible());
    QMenu *first = window->FormsMenu;
    first->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
    moveBars(1, 2, 3);
    QTest::keyClick(window->pView, Qt::Key_Menu);
    QTRY_VERIFY(window->FormsMenu->isVisible());
    QCOMPARE(window->FormsMenu, first);
    QCOMPARE(window->FormsMenu->actions().first()->text(), u"#010203"_s);
    window->FormsMenu->close();
}

// Opened by the mouse, the menu is the first thing drawn: the preview, whose focus it takes
// for a while, does not repaint itself unchanged. Neither menu has the window's icon, which a
// popup would otherwise have converted for the window system, to show it nowhere.
void TestClipboard::formsMenuIsDrawnFirst()
{
    QTRY_VERIFY(!window->windowIcon().isNull()); // given once the first frame is out
    const PaintedWindows painted;
    RightClick(window->pView);
    QTRY_VERIFY(window->FormsMenu && painted.windows.contains(window->FormsMenu));
    QCOMPARE(painted.windows.first(), window->FormsMenu);
    QVERIFY(window->FormsMenu->windowHandle()->icon().isNull());
    window->FormsMenu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());

    RightClick(window->Edit1);
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *fieldMenu = QApplication::activePopupWidget();
    QVERIFY(fieldMenu != window->FormsMenu);
    QVERIFY(fieldMenu->windowHandle()->icon().isNull());
    fieldMenu->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void TestClipboard::contrastTooltip()
{
    const auto tooltip = [this] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), window->pView->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->pView, &help);
        return QToolTip::text();
    };
    QCOMPARE(tooltip(), u"Word #FFFFFF on #000000: 21:1, AAA · APCA Lc \u2212108\n#000000 = black"_s);
    moveBars(0x76, 0x76, 0x76);
    QCOMPARE(tooltip(), u"Word #FFFFFF on #767676: 4.5:1, AA · APCA Lc \u221277\n#767676 ≈ gray (ΔE 3.4)"_s);
    QTest::mouseClick(window->cbText, Qt::LeftButton);
    moveBars(0x77, 0x77, 0x77); // the word now grey on the #767676 background
    QCOMPARE(tooltip(), u"Word #777777 on #767676: 1:1, fail · APCA Lc 0\n#777777 ≈ gray (ΔE 3.1)"_s);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Keys that change nothing shown say so, and the text box says what the next move colours.
void TestClipboard::toldWhatAKeyDid_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QColor>("shown");
    const QKeyCombination undo(Qt::CTRL, Qt::Key_Z), redo(Qt::CTRL, Qt::Key_Y);
    QTest::newRow("undo with nothing to undo") << u"pView"_s << QList{undo} << u"Nothing to undo"_s << QColor(0, 0, 0);
    QTest::newRow("redo with nothing to redo") << u"sbRED"_s << QList{redo} << u"Nothing to redo"_s << QColor(0, 0, 0);
    QTest::newRow("undo, redo, then redo past the end")
        << u"sbRED"_s << QList{QKeyCombination(Qt::Key_Right), undo, redo, QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)}
        << u"Nothing to redo"_s << QColor(1, 0, 0);
    QTest::newRow("paste of the colour shown")
        << u"cbText"_s << QList{QKeyCombination(Qt::CTRL, Qt::Key_V)} << u"Already #000000"_s << QColor(0, 0, 0);
    QTest::newRow("Text ticked") << u"cbText"_s << QList{QKeyCombination(Qt::Key_Space)}
                                 << u"Text: the next move colours the word"_s << QColor(0, 0, 0);
    QTest::newRow("Text unticked") << u"cbText"_s
                                   << QList{QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Space)}
                                   << u"Text off: the next move colours the background"_s << QColor(0, 0, 0);
}

void TestClipboard::toldWhatAKeyDid()
{
    QFETCH(QString, on);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QString, told);
    QFETCH(QColor, shown);
    QApplication::clipboard()->setText(u"#000000"_s);
    auto *control = window->findChild<QWidget *>(on);
    control->setFocus();
    verifyFocus(control);
    QCOMPARE(window->Notice, nullptr); // made when first told
    for (QKeyCombination key : keys)
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    verifyTold(told);
    QCOMPARE(window->pView->palette().color(QPalette::Window), shown);
    QTRY_VERIFY_WITH_TIMEOUT(!window->Notice->isVisible(), 5000); // gone after a few seconds
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
