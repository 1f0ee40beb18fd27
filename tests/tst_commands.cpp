#include "DialogScript.h"
#include "Dialogs.h"
#include "TNotice.h"
#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractSpinBox>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QString BadCode = u"Неверный код цвета!"_s;

enum class Answer { EnterKey, OkButton, CancelButton, EscapeKey, CloseWindow };

QPushButton *DialogButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    return box ? box->button(which) : nullptr;
}

// Confirms or dismisses a dialog the way the row says; focus is the widget that takes the keys.
void AnswerDialog(QDialog *dialog, QWidget *focus, Answer answer)
{
    switch (answer) {
    case Answer::EnterKey:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Answer::OkButton:
        QTest::mouseClick(DialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        break;
    case Answer::CancelButton:
        QTest::mouseClick(DialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
        break;
    case Answer::EscapeKey:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Answer::CloseWindow:
        dialog->close();
        break;
    }
}

// The colour dialog's own code field, not the line edits inside its spin boxes.
QLineEdit *HtmlField(QDialog *dialog)
{
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            return edit;
    return nullptr;
}

// Centred across the screen, with 1/divisor of the free height above it, give
// or take the window frame, which is not known before the dialog shows.
bool PlacedAt(QDialog *dialog, int divisor)
{
    const QRect screen = dialog->screen()->availableGeometry();
    const QRect frame = dialog->frameGeometry();
    const int slack = frame.width() - dialog->width() + frame.height() - dialog->height();
    const QPoint expected(screen.left() + (screen.width() - frame.width()) / 2,
                          screen.top() + (screen.height() - frame.height()) / divisor);
    if ((frame.topLeft() - expected).manhattanLength() <= slack)
        return true;
    qWarning() << "placed at" << frame << "on" << screen;
    return false;
}

QString XProperties(const QStringList &arguments)
{
    QProcess xprop;
    xprop.start(u"xprop"_s, arguments);
    return xprop.waitForFinished(10000) ? QString::fromLocal8Bit(xprop.readAllStandardOutput()) : QString();
}

// What the X window manager is told about the window's size, the smallest and
// largest it asks for (WM_NORMAL_HINTS), and, where one runs, what it then offers
// to do with the window (_NET_WM_ALLOWED_ACTIONS), as xprop reads them.
struct WindowManagerView
{
    QSize minimum, maximum;
    bool managed = false;
    QString allowedActions;
};

WindowManagerView ViewOfWindowManager(const QWidget *window)
{
    WindowManagerView view;
    if (QGuiApplication::platformName() != u"xcb"_s)
        return view;
    const QStringList id = {u"-id"_s, QString::number(window->winId())};
    const QString hints = XProperties(id + QStringList(u"WM_NORMAL_HINTS"_s));
    const auto size = [&hints](const QString &which) {
        const QRegularExpressionMatch m =
            QRegularExpression(u"program specified %1 size: (\\d+) by (\\d+)"_s.arg(which)).match(hints);
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    };
    view.minimum = size(u"minimum"_s);
    view.maximum = size(u"maximum"_s);
    // A window manager announces itself on the root window, and sets the actions once it takes the window on.
    view.managed = XProperties({u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s}).contains(u"window id"_s);
    const auto takenOn = [&] {
        view.allowedActions = XProperties(id + QStringList(u"_NET_WM_ALLOWED_ACTIONS"_s));
        return view.allowedActions.contains(u"_NET_WM_ACTION_MOVE"_s);
    };
    if (view.managed && !QTest::qWaitFor(takenOn))
        view.allowedActions = u"not taken on by the window manager"_s;
    return view;
}

QPushButton *ButtonNamed(QDialog *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text().remove(u'&') == text)
            return button;
    return nullptr;
}

} // namespace

class TestCommands : public MainWindowFixture
{
    Q_OBJECT
public:
    explicit TestCommands(QString configHome) : configHome(std::move(configHome)) {}

private slots:
    void promptAndMessage();
    void promptFieldForAssistiveTools();
    void codeEntry_data();
    void codeEntry();
    void codeEntryInTextMode();
    void colorDialog_data();
    void colorDialog();
    void colorDialogStartsOnTheBackground();
    void customColorsLastForTheRunOnly();
    void colorDialogPartsHaveNames();
    void colorGridsTellTheirCells();
    void screenPickingIsTold();

private:
    // Shows the channels as a code and clicks the button, so the test starts from a known colour and focus.
    void startFrom(const QString &code, QPushButton *button);
    QStringList configFiles() const;

    QString configHome;
};

void TestCommands::startFrom(const QString &code, QPushButton *button)
{
    const TColor color = *ReadHtmlCode(code);
    moveBars(RedOf(color), GreenOf(color), BlueOf(color));
    button->setFocus();
}

QStringList TestCommands::configFiles() const
{
    QStringList files;
    QDirIterator it(configHome, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(configHome).relativeFilePath(it.next());
    return files;
}

void TestCommands::promptAndMessage()
{
    QString caption, prompt, text, selected, messageCaption, messageText;
    bool editHasFocus = false, wraps = false, okIsDefault = false, centred = false, messageCentred = false;
    QSize minimumSize, maximumSize;
    WindowManagerView windowManager;
    int maxLength = 0, caret = -1;
    qsizetype messageButtons = 0;
    QMessageBox::Icon icon = QMessageBox::Information;
    DialogScript script({
        [&](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            caption = dialog->windowTitle();
            prompt = dialog->findChild<QLabel *>()->text();
            wraps = dialog->findChild<QLabel *>()->wordWrap();
            text = edit->text();
            selected = edit->selectedText();
            editHasFocus = dialog->focusWidget() == edit;
            QTRY_VERIFY(edit->hasFocus()); // the caret is placed as the field takes the focus
            caret = edit->cursorPosition();
            maxLength = edit->maxLength();
            okIsDefault = DialogButton(dialog, QDialogButtonBox::Ok)->isDefault();
            centred = PlacedAt(dialog, 2);
            minimumSize = dialog->minimumSize();
            maximumSize = dialog->maximumSize();
            windowManager = ViewOfWindowManager(dialog);
            TypeInto(edit, u"#ACAC96"_s);
            QTest::keyClick(edit, Qt::Key_Enter);
        },
        [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            messageCaption = box->windowTitle();
            messageText = box->text();
            icon = box->icon();
            messageButtons = box->buttons().size();
            messageCentred = PlacedAt(box, 2);
            QTest::keyClick(box, Qt::Key_Escape);
        },
    });
    // Enter on the focused button starts the command, as Space and a click do.
    window->cmdH2C->setFocus();
    QTest::keyClick(window->cmdH2C, Qt::Key_Return);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), 2u);
    QCOMPARE(caption, u"HTML to Color"_s);
    QCOMPARE(prompt, u"Введите HTML код цвета. Напр: ACAC96"_s);
    QVERIFY(wraps);
    QCOMPARE(text, u"000000"_s);
    QCOMPARE(selected, u"000000"_s);
    QCOMPARE(caret, 0); // at the start, where a screen reader reads the line from
    QVERIFY(editHasFocus);
    QCOMPARE(maxLength, 255);
    QVERIFY(okIsDefault);
    QVERIFY(centred);
    // A fixed frame: neither Qt nor the window manager lets the prompt be resized.
    QCOMPARE(maximumSize, minimumSize);
    if (QGuiApplication::platformName() == u"xcb"_s) {
        QCOMPARE(windowManager.minimum, minimumSize);
        QCOMPARE(windowManager.maximum, minimumSize);
    }
    if (windowManager.managed) {
        const QString &actions = windowManager.allowedActions;
        QVERIFY2(actions.contains(u"_NET_WM_ACTION_MOVE"_s), qPrintable(actions)); // taken on at all
        QVERIFY2(!actions.contains(u"_NET_WM_ACTION_RESIZE"_s), qPrintable(actions));
        QVERIFY2(!actions.contains(u"_NET_WM_ACTION_MAXIMIZE_HORZ"_s), qPrintable(actions));
    }
    QCOMPARE(messageCaption, u"Tintrex"_s);
    QCOMPARE(messageText, BadCode);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(messageButtons, 1);
    QVERIFY(messageCentred);
    verifyShows(0, 0, 0);
    verifyFocus(window->cmdH2C);
}

// Orca reads a field in the attribute runs its text interface gives, and heard the prompt's
// 000000 one zero short from Qt's empty runs; a client must still be able to edit the field.
void TestCommands::promptFieldForAssistiveTools()
{
    QStringList runs;
    QString line, afterEdit;
    bool editable = false;
    DialogScript script({[&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit);
        QAccessibleTextInterface *text = field->textInterface();
        for (int offset : {0, 3, 5}) {
            int start = -1, end = -1;
            text->attributes(offset, &start, &end);
            runs << u"%1-%2"_s.arg(start).arg(end);
        }
        int start = -1, end = -1;
        line = text->textAtOffset(6, QAccessible::LineBoundary, &start, &end);
        editable = field->state().editable && !field->state().readOnly;
        if (QAccessibleEditableTextInterface *editing = field->editableTextInterface())
            editing->replaceText(0, 6, u"1e88e5"_s);
        afterEdit = edit->text();
        QTest::keyClick(edit, Qt::Key_Enter);
    }});
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(runs, QStringList(3, u"0-6"_s));
    QCOMPARE(line, u"000000"_s);
    QVERIFY(editable);
    QCOMPARE(afterEdit, u"1e88e5"_s);
    verifyShows(0x1E, 0x88, 0xE5);
}

void TestCommands::codeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("shown"); // the code field afterwards; the start is #010203
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("moves"); // scroll bars that changed position

    const QString start = u"#010203"_s;
    QTest::newRow("acac96 by Enter") << u"acac96"_s << Answer::EnterKey << u"#ACAC96"_s << false << 3;
    QTest::newRow("ACAC96 by OK") << u"ACAC96"_s << Answer::OkButton << u"#ACAC96"_s << false << 3;
    QTest::newRow("only green differs") << u"01FF03"_s << Answer::EnterKey << u"#01FF03"_s << false << 1;
    QTest::newRow("the code shown: no change") << u"010203"_s << Answer::EnterKey << start << false << 0;
    QTest::newRow("default left as it is") << QString() << Answer::EnterKey << u"#000000"_s << false << 3;

    QTest::newRow("empty") << u""_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("five characters") << u"ACAC9"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("seven with #") << u"#ACAC96"_s << Answer::OkButton << start << true << 0;
    QTest::newRow("255 characters") << QString(300, u'A') << Answer::EnterKey << start << true << 0;

    QTest::newRow("bad first pair: ZZ3456") << u"ZZ3456"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("bad second pair: 12ZZ56") << u"12ZZ56"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("bad third pair: 1234Z6") << u"1234Z6"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("leading blank") << u" 12345"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("six with #: #ACAC9") << u"#ACAC9"_s << Answer::EnterKey << start << true << 0;
    QTest::newRow("full-width digits") << u"\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"_s << Answer::EnterKey << start
                                       << true << 0;
    QTest::newRow("full-width letters") << u"\uFF21\uFF23\uFF21\uFF23\uFF19\uFF16"_s << Answer::EnterKey << start
                                        << true << 0;

    QTest::newRow("Cancel keeps the colour") << u"ACAC96"_s << Answer::CancelButton << start << false << 0;
    QTest::newRow("Escape keeps the colour") << u"ACAC96"_s << Answer::EscapeKey << start << false << 0;
    QTest::newRow("closing keeps the colour") << u"ACAC96"_s << Answer::CloseWindow << start << false << 0;
}

void TestCommands::codeEntry()
{
    QFETCH(QString, typed);
    QFETCH(Answer, answer);
    QFETCH(QString, shown);
    QFETCH(bool, message);
    QFETCH(int, moves);

    startFrom(u"010203"_s, window->cmdH2C);
    const BarMoves moved(window.get());

    QString messageText;
    std::vector<DialogScript::Step> steps = {[&](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        if (!typed.isNull())
            TypeInto(edit, typed);
        AnswerDialog(dialog, edit, answer);
    }};
    if (message)
        steps.emplace_back([&](QDialog *dialog) {
            messageText = qobject_cast<QMessageBox *>(dialog)->text();
            QTest::keyClick(dialog, Qt::Key_Return);
        });
    DialogScript script(steps);
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), steps.size());
    QCOMPARE(messageText, message ? BadCode : QString());
    QCOMPARE(window->Edit1->text(), shown);
    const TColor color = *ReadHtmlCode(QStringView(shown).sliced(1));
    QCOMPARE(std::tuple(Red, Green, Blue), std::tuple(RedOf(color), GreenOf(color), BlueOf(color)));
    QCOMPARE(moved.count(), moves);
    verifyFocus(moves ? static_cast<QWidget *>(window->pView) : window->cmdH2C);
}

void TestCommands::codeEntryInTextMode()
{
    QTest::mouseClick(window->cbText, Qt::LeftButton);
    DialogScript script({[](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>();
        TypeInto(edit, u"ACAC96"_s);
        QTest::keyClick(edit, Qt::Key_Return);
    }});
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    verifyRefreshed(172, 172, 150);
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(172, 172, 150));
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(Qt::black));
}

void TestCommands::colorDialog_data()
{
    QTest::addColumn<QString>("picked"); // typed into the dialog's code field; empty: left as it opened
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("shown"); // the start is #102030
    QTest::addColumn<int>("moves");

    const QString start = u"#102030"_s;
    QTest::newRow("pure red") << u"#ff0000"_s << Answer::OkButton << u"#FF0000"_s << 3;
    QTest::newRow("black") << u"#000000"_s << Answer::OkButton << u"#000000"_s << 3;
    QTest::newRow("sky blue") << u"#a6caf0"_s << Answer::OkButton << u"#A6CAF0"_s << 3;
    QTest::newRow("only blue differs") << u"#1020ff"_s << Answer::OkButton << u"#1020FF"_s << 1;
    QTest::newRow("the colour shown: no change") << QString() << Answer::OkButton << start << 0;
    QTest::newRow("Cancel keeps the colour") << u"#ff0000"_s << Answer::CancelButton << start << 0;
    QTest::newRow("Escape keeps the colour") << u"#ff0000"_s << Answer::EscapeKey << start << 0;
    QTest::newRow("closing keeps the colour") << u"#ff0000"_s << Answer::CloseWindow << start << 0;
}

void TestCommands::colorDialog()
{
    QFETCH(QString, picked);
    QFETCH(Answer, answer);
    QFETCH(QString, shown);
    QFETCH(int, moves);

    startFrom(u"102030"_s, window->cmdC2H);
    const BarMoves moved(window.get());

    QColor opened;
    bool native = true, placed = false;
    DialogScript script({[&](QDialog *dialog) {
        auto *colorDialog = qobject_cast<QColorDialog *>(dialog);
        opened = colorDialog->currentColor();
        native = !colorDialog->testOption(QColorDialog::DontUseNativeDialog);
        placed = PlacedAt(dialog, 3);
        QLineEdit *html = HtmlField(dialog);
        if (!picked.isNull())
            TypeInto(html, picked);
        AnswerDialog(dialog, html, answer);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), 1u);
    QCOMPARE(opened, QColor(0x10, 0x20, 0x30));
    QVERIFY(!native);
    QVERIFY(placed);
    QCOMPARE(window->Edit1->text(), shown);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(shown));
    QCOMPARE(moved.count(), moves);
    verifyFocus(moves ? static_cast<QWidget *>(window->pView) : window->cmdC2H);
}

// In text mode the background lags behind the channels; the dialog starts on what the panel shows.
void TestCommands::colorDialogStartsOnTheBackground()
{
    window->sbRED->setValue(90);
    QTest::mouseClick(window->cbText, Qt::LeftButton);
    window->sbRED->setValue(200);

    QList<QColor> opened;
    const auto keep = [&](QDialog *dialog) {
        opened << qobject_cast<QColorDialog *>(dialog)->currentColor();
        AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
    };
    const auto confirm = [&](QDialog *dialog) {
        opened << qobject_cast<QColorDialog *>(dialog)->currentColor();
        AnswerDialog(dialog, HtmlField(dialog), Answer::OkButton);
    };
    DialogScript script({keep, confirm});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    verifyShows(200, 0, 0); // a cancelled dialog does not bring back the stale background
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(opened, QList<QColor>({QColor(90, 0, 0), QColor(90, 0, 0)}));
    verifyRefreshed(90, 0, 0);
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(90, 0, 0));
}

void TestCommands::customColorsLastForTheRunOnly()
{
    const QStringList filesBefore = configFiles();
    QFile seeded(configHome + u"/QtProject.conf"_s);
    QVERIFY(seeded.open(QIODevice::ReadOnly));
    const QByteArray seededText = seeded.readAll();
    seeded.close();

    const auto addCustom = [](QDialog *dialog, const QString &code) {
        TypeInto(HtmlField(dialog), code);
        QTest::mouseClick(ButtonNamed(dialog, u"Add to Custom Colors"_s), Qt::LeftButton);
    };
    QList<QColor> offered; // the custom colours as each dialog opened
    const auto record = [&] {
        for (int i = 0; i < 2; ++i)
            offered << QColorDialog::customColor(i);
    };
    DialogScript script({
        [&](QDialog *dialog) {
            record();
            addCustom(dialog, u"#123456"_s);
            AnswerDialog(dialog, HtmlField(dialog), Answer::OkButton);
        },
        [&](QDialog *dialog) {
            record();
            addCustom(dialog, u"#abcdef"_s);
            AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
        },
        [&](QDialog *dialog) {
            record();
            AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
        },
    });
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    const QColor none(Qt::white);
    QCOMPARE(offered, QList<QColor>({none, none, QColor(0x12, 0x34, 0x56), none, QColor(0x12, 0x34, 0x56), none}));

    window.reset(); // the dialog goes with its window, and Qt would save the colours then
    frmMain = nullptr;
    QCOMPARE(configFiles(), filesBefore);
    QVERIFY(seeded.open(QIODevice::ReadOnly));
    QCOMPARE(seeded.readAll(), seededText);
}

// Every part a screen reader can land on says what it is: each visible leaf of the
// dialog's accessible tree has a name that is more than white space, but for a label
// that shows no text, which a reader should pass over.
void TestCommands::colorDialogPartsHaveNames()
{
    QStringList unnamed, named;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->state().invisible)
            return;
        const QString name = node->text(QAccessible::Name);
        const auto *label = qobject_cast<const QLabel *>(node->object());
        if (node->childCount() == 0 && !(label && label->text().trimmed().isEmpty())) {
            named << name;
            if (name.trimmed().isEmpty())
                unnamed << QString::fromLatin1(node->object()->metaObject()->className()) + u" \""_s + name + u'"';
        }
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    DialogScript script({[&](QDialog *dialog) {
        walk(QAccessible::queryAccessibleInterface(dialog));
        AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QCOMPARE(unnamed, QStringList());
    for (const QString &part : {u"Hue and saturation"_s, u"Brightness"_s, u"Selected color"_s})
        QVERIFY2(named.contains(part), qPrintable(part));
}

// Each cell of the two grids is a list item named by the colour it shows, as the preview names
// a colour; the arrows move the focus from cell to cell, Space selects the cell and picks its
// colour, which the HTML field then reads whole, and Add to Custom Colors says it added it.
// Qt's grids are of a private class, reached by its name.
void TestCommands::colorGridsTellTheirCells()
{
    QStringList problems;
    DialogScript script({[&](QDialog *dialog) {
        QList<QWidget *> grids;
        for (QWidget *child : dialog->findChildren<QWidget *>())
            if (QByteArrayView(child->metaObject()->className()) == "QWellArray")
                grids << child;
        if (grids.size() != 2)
            problems << u"%1 grids"_s.arg(grids.size());
        for (QWidget *grid : grids) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
            const QImage shown = grid->grab().toImage();
            const double ratio = shown.devicePixelRatio();
            if (list->role() != QAccessible::List || (list->childCount() != 48 && list->childCount() != 16))
                problems << u"grid %1: role %2, %3 cells"_s.arg(list->text(QAccessible::Name)).arg(list->role()).arg(list->childCount());
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface *cell = list->child(i);
                const QRect at(grid->mapFromGlobal(cell->rect().topLeft()), cell->rect().size());
                const QColor drawn = shown.pixelColor((QPointF(at.center()) * ratio).toPoint());
                const QString code = drawn.name(QColor::HexRgb).toUpper();
                if (cell->role() != QAccessible::ListItem || cell->parent() != list || list->indexOfChild(cell) != i
                    || !grid->rect().contains(at) || !cell->text(QAccessible::Name).startsWith(code + u' '))
                    problems << u"cell %1 drawn %2 is \"%3\" at (%4, %5)"_s.arg(i).arg(code, cell->text(QAccessible::Name))
                                    .arg(at.x()).arg(at.y());
            }
        }
        QWidget *basic = grids.value(0);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(basic);
        const auto focused = [list] {
            QStringList cells;
            for (int i = 0; i < list->childCount(); ++i)
                if (list->child(i)->state().focused)
                    cells << QString::number(i);
            return cells;
        };
        basic->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(basic->hasFocus());
        QTest::keyClick(basic, Qt::Key_Down);
        const QStringList first = focused();
        QTest::keyClick(basic, Qt::Key_Right);
        const QStringList second = focused();
        if (first.size() != 1 || second != QStringList{QString::number(first.value(0).toInt() + 1)})
            problems << u"focused cells %1 then %2"_s.arg(first.join(u','), second.join(u','));
        QTest::keyClick(basic, Qt::Key_Space);
        QAccessibleInterface *picked = list->child(second.value(0).toInt());
        const QString chosen = qobject_cast<QColorDialog *>(dialog)->currentColor().name(QColor::HexRgb).toUpper();
        if (!picked->state().selected || !picked->text(QAccessible::Name).startsWith(chosen))
            problems << u"picked %1, selected: %2"_s.arg(chosen, picked->text(QAccessible::Name));
        // The HTML field, read as the prompt's: Qt's own interface gave Orca "#fefff" for #feffff.
        QAccessibleTextInterface *html = QAccessible::queryAccessibleInterface(HtmlField(dialog))->textInterface();
        int start = -1, end = -1;
        const QString line = html ? html->textAtOffset(7, QAccessible::LineBoundary, &start, &end) : QString();
        int runStart = -1, runEnd = -1;
        if (html)
            html->attributes(3, &runStart, &runEnd); // the runs Orca reads a field in
        if (line.toUpper() != chosen || start != 0 || end != 7 || runStart != 0 || runEnd != 7)
            problems << u"the HTML field reads \"%1\" (%2-%3), in a run %4-%5"_s.arg(line).arg(start).arg(end).arg(runStart).arg(runEnd);
        // Add to Custom Colors says what it added, where it covers no button.
        QTest::mouseClick(dialog->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).last(), Qt::LeftButton);
        const auto *added = dialog->findChild<TNotice *>(u"dialogNotice"_s);
        const QString told = added && added->isVisible() ? added->text() : QString();
        if (told != u"Added %1 to the custom colours"_s.arg(chosen)
            || QColorDialog::customColor(0).name(QColor::HexRgb).toUpper() != chosen
            || QAccessible::queryAccessibleInterface(const_cast<TNotice *>(added))->role() != QAccessible::Notification)
            problems << u"added %1, told \"%2\""_s.arg(QColorDialog::customColor(0).name(), told);
        for (const QPushButton *button : dialog->findChildren<QPushButton *>())
            if (added && button->isVisible() && QRect(button->mapTo(dialog, QPoint()), button->size()).intersects(added->geometry()))
                problems << u"the notice covers %1"_s.arg(button->text());
        AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// Qt's screen picker tells where the pointer is in a label, which a screen reader does not speak
// as it changes, and the colour under it only by its swatch: the dialog says both as picking starts.
void TestCommands::screenPickingIsTold()
{
    QString told, after;
    DialogScript script({[&](QDialog *dialog) {
        QPushButton *picker = dialog->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).first();
        if (!picker->isVisible()) {
            AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
            return;
        }
        QTest::mouseClick(picker, Qt::LeftButton);
        const auto *notice = dialog->findChild<TNotice *>(u"dialogNotice"_s);
        QTRY_VERIFY(notice->isVisible());
        told = notice->text();
        QTest::keyClick(dialog, Qt::Key_Escape); // ends picking, not the dialog
        QTRY_VERIFY(dialog->isVisible());
        AnswerDialog(dialog, HtmlField(dialog), Answer::CancelButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    if (told.isEmpty())
        QSKIP("Qt offers no screen picker of its own on this platform");
    QVERIFY2(QRegularExpression(u"^Cursor at \\d+, \\d+\\. Press ESC to cancel\\. #[0-9A-F]{6} [=≈] "_s).match(told).hasMatch(),
             qPrintable(told));
}

// The run gets a throw-away home whose shared Qt settings already hold a custom
// colour, as another Qt program would leave them; Tintrex must neither show nor touch it.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QString config = home.filePath(u"config"_s);
    QDir().mkpath(config);
    QFile shared(config + u"/QtProject.conf"_s);
    if (!shared.open(QIODevice::WriteOnly) || shared.write("[Qt]\ncustomColors\\0=4278190335\n") < 0)
        return 1;
    shared.close();
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());

    QApplication application(argc, argv);
    TestCommands test(config);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commands.moc"
