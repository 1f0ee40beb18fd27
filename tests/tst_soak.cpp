#include "ColorFormats.h"
#include "ColorRules.h"
#include "DialogScript.h"
#include "MainWindowFixture.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <charconv>

using namespace Qt::StringLiterals;

namespace {

// Six ASCII hexadecimal digits and nothing else: the plainest reading of a code.
std::optional<QColor> PlainReading(const QString &text)
{
    // The length counts UTF-16 units, and passing this test is what makes both characters of every
    // pair below exist.
    if (text.size() != 6)
        return std::nullopt;
    std::uint8_t channels[3] = {}; // unsigned, so that from_chars takes no "-" for a sign
    for (int i = 0; i < 3; ++i) {
        const QString pair = text.mid(qsizetype(2) * i, 2);
        // Tested before the narrowing to Latin-1, so that nothing outside ASCII reaches
        // from_chars: a full-width digit such as U+FF11 stops here.
        if (pair[0].unicode() > 0x7F || pair[1].unicode() > 0x7F)
            return std::nullopt;
        const QByteArray ascii = pair.toLatin1();
        const auto [end, error] = std::from_chars(ascii.begin(), ascii.end(), channels[i], 16);
        // from_chars reports success as soon as one digit was read, so the end must be compared
        // too: for the pair "0x" it reads 0 and stops at the "x". Two hex digits give at most 255,
        // so a channel can't overflow.
        if (error != std::errc() || end != ascii.end())
            return std::nullopt;
    }
    return QColor(channels[0], channels[1], channels[2]);
}

// Three whole numbers parted by CSS's blanks, or each pair by a comma, as a triple is pasted
// ("30 136 229", "30, 136, 229"); each above 255 is 255.
std::optional<QColor> TripleReading(const QString &text)
{
    static const QRegularExpression triple(
        u"^([0-9]+)([ \t\n\r\f]+|[ \t\n\r\f]*,[ \t\n\r\f]*)([0-9]+)([ \t\n\r\f]+|[ \t\n\r\f]*,[ \t\n\r\f]*)([0-9]+)$"_s);
    const QRegularExpressionMatch match = triple.match(text);
    if (!match.hasMatch() || match.captured(2).contains(u',') != match.captured(4).contains(u','))
        return std::nullopt;
    const auto channel = [&match](int group) {
        bool fits = false;
        const qulonglong value = match.captured(group).toULongLong(&fits);
        return fits && value < 255 ? int(value) : 255;
    };
    return QColor(channel(1), channel(3), channel(5));
}

// What a paste reads of the random texts: a triple, or a hex form: "#" with 3, 4, 6 or 8
// digits, the alpha dropped, or six digits without. They make no other colour form.
std::optional<QColor> PastedReading(QString text)
{
    // CSS's white space alone: space, tab and the line breaks (a vertical tab, or a no-break
    // space, is none, as QString::trimmed would have it).
    const auto blank = [](QChar c) { return u" \t\n\r\f"_s.contains(c); };
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    if (!text.startsWith(u'#')) {
        const std::optional<QColor> bare = PlainReading(text);
        return bare ? bare : TripleReading(text);
    }
    text.remove(0, 1);
    if (text.size() == 3 || text.size() == 4) {
        QString doubled;
        for (QChar c : text)
            doubled += QString(2, c);
        text = doubled;
    }
    if (text.size() == 8) {
        if (!PlainReading(text.last(6))) // the alpha's digits count too
            return std::nullopt;
        text.truncate(6);
    }
    return PlainReading(text);
}

// The second number in statm is the count of resident pages, taken as 4096 bytes each, so 500
// pages give 2048000. A file that can't be opened gives 0.
qint64 ResidentBytes()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * 4096;
}

// What undo and redo should bring back: every colour the window went through, one
// per step, and where in them it stands; only the latest 100 steps are kept.
struct ModelHistory
{
    std::vector<QColor> colors{Qt::black};
    // Index of the present colour, which must stay below the size of the list; the list is never
    // empty.
    std::size_t at = 0;

    void changed(const QColor &color)
    {
        // A new colour discards whatever could still be redone: with four colours and the second
        // one showing, the list shrinks to two, then grows to three with the new one last.
        colors.resize(at + 1);
        colors.push_back(color);
        // 101 entries are the present colour and the 100 that undo can reach. The oldest goes
        // first, and the index is set only after that, so it stays at 100 once the list is full.
        if (colors.size() > 101)
            colors.erase(colors.begin());
        at = colors.size() - 1;
    }
    // The colour an undo (back) or a redo shows, or the present one when there is none.
    QColor go(bool back)
    {
        if (back ? at > 0 : at + 1 < colors.size())
            at = back ? at - 1 : at + 1;
        return colors[at];
    }
};

} // namespace

// Tens of thousands of random user actions on the real window; after each one the
// labels, the code field, the preview and the focus must agree with the scroll bars, and
// each undo and redo must bring back the colour a history of its own keeps.
// TINTREX_SOAK_SEED replays a run, TINTREX_SOAK_ACTIONS sets its length.
class TestSoak : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void modelReadings_data();
    void modelReadings();
    void randomUserActions();

private:
    QString randomText();
    void runCodeCommand(bool &refreshed, QWidget *&focus);
    void runColorDialog(bool &refreshed, QWidget *&focus);
    void paste(bool &refreshed, QWidget *&focus);
    void undoOrRedo(ModelHistory &history, bool &refreshed, QWidget *&focus);

    QRandomGenerator random;
};

QString TestSoak::randomText()
{
    // Six is listed four times to favour texts of a code's length; 255 and 300 lie at and beyond
    // the limit that the code prompt is held to.
    static const int lengths[] = {0, 1, 5, 6, 6, 6, 6, 7, 255, 300};
    const int length = lengths[random.bounded(int(std::size(lengths)))];
    QString text;
    for (int i = 0; i < length; ++i) {
        switch (random.bounded(5)) {
        case 0: // a control character
            text += QChar(char16_t(random.bounded(0x20)));
            break;
        case 1: // anything in the Basic Multilingual Plane, surrogate halves included
            text += QChar(char16_t(random.bounded(0x10000)));
            break;
        // Three characters in five come from this set, and 22 of its 26 are hex digits, so roughly
        // one six-character text in sixty is a readable code. The rest exercise refusal.
        default:
            text += QChar(u"0123456789abcdefABCDEF#Gg "[random.bounded(26)]);
        }
    }
    return text;
}

void TestSoak::runCodeCommand(bool &refreshed, QWidget *&focus)
{
    // The prompt may hold something other than what was typed, so the expectation is built from
    // its content, read just before the button is clicked.
    const QString typed = randomText();
    const bool confirm = random.bounded(4) != 0;
    QString kept; // what the prompt held when confirmed
    bool messageShown = false;
    DialogScript script({
        [&](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            TypeInto(edit, typed);
            kept = edit->text();
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(
                                  confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        },
        [&](QDialog *dialog) {
            // This second step plays only if another dialog follows the prompt, which should
            // happen just for a confirmed text that can't be read.
            messageShown = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        },
    });
    const QColor before = barsColor();
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);

    QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(u", ")));
    QVERIFY(kept.size() <= 255);
    // Cancelling counts as no code, so it must leave the colour alone and bring no message,
    // whatever was typed.
    const std::optional<QColor> code = confirm ? PlainReading(kept) : std::nullopt;
    QCOMPARE(messageShown, confirm && !code);
    const QColor after = code.value_or(before);
    QCOMPARE(barsColor(), after);
    // Entering the colour already shown changes nothing: no refresh is expected and the focus
    // stays on the button.
    refreshed = after != before;
    focus = refreshed ? static_cast<QWidget *>(window->pView) : window->cmdH2C;
}

void TestSoak::runColorDialog(bool &refreshed, QWidget *&focus)
{
    const QColor picked(random.bounded(256), random.bounded(256), random.bounded(256));
    const bool confirm = random.bounded(3) != 0;
    DialogScript script({[&](QDialog *dialog) {
        // Spin boxes have line edits of their own; skipping those leaves the field that takes a
        // "#rrggbb" name.
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                TypeInto(edit, picked.name());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(
                              confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    }});
    const QColor before = barsColor();
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(u", ")));
    // Any picked colour is valid, so unlike the code prompt there is no refusal to allow for.
    const QColor after = confirm ? picked : before;
    QCOMPARE(barsColor(), after);
    refreshed = after != before;
    focus = refreshed ? static_cast<QWidget *>(window->pView) : window->cmdC2H;
}

// Ctrl+V with random text on the clipboard, from whichever control has the focus.
void TestSoak::paste(bool &refreshed, QWidget *&focus)
{
    static const QString wrappings[] = {u"%1"_s, u"#%1"_s, u" %1\n"_s, u"\t#%1 "_s, u"##%1"_s};
    const QString text = wrappings[random.bounded(int(std::size(wrappings)))].arg(randomText());
    QApplication::clipboard()->setText(text);
    const std::optional<QColor> code = PastedReading(text);
    bool messageShown = false;
    DialogScript script({[&](QDialog *dialog) {
        messageShown = true;
        QTest::keyClick(dialog, Qt::Key_Return);
    }});
    const QColor before = barsColor();
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);

    QVERIFY2(script.problems.isEmpty(), qPrintable(script.problems.join(u", ")));
    QCOMPARE(messageShown, !code);
    const QColor after = code.value_or(before);
    QCOMPARE(barsColor(), after);
    refreshed = after != before;
    focus = refreshed ? window->pView : focused;
}

// Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y, from whichever control has the focus.
void TestSoak::undoOrRedo(ModelHistory &history, bool &refreshed, QWidget *&focus)
{
    const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y};
    const QKeyCombination pressed = keys[random.bounded(3)];
    const QColor before = barsColor();
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused, pressed.key(), pressed.keyboardModifiers());

    // Ctrl+Z without Shift is the only undo; the other two combinations redo. At either end of the
    // history the model returns the present colour, so the window must stay as it was.
    const QColor after = history.go(pressed.key() == Qt::Key_Z && pressed.keyboardModifiers() == Qt::ControlModifier);
    QCOMPARE(barsColor(), after);
    refreshed = after != before;
    focus = refreshed ? window->pView : focused;
}

// The soak trusts these readings, of a typed code and of a pasted text, to judge the
// program, so they are checked first, against the program's own reading too.
void TestSoak::modelReadings_data()
{
    QTest::addColumn<bool>("pasted"); // else typed into the prompt
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("read"); // invalid: refused
    const auto typed = [](const char *name, const QString &text, const QColor &read) {
        QTest::addRow("typed, %s", name) << false << text << read;
    };
    typed("mixed case", u"acAC96"_s, QColor(0xAC, 0xAC, 0x96));
    typed("extremes", u"00ffFF"_s, QColor(0, 255, 255));
    typed("minus signs: -F-F-F", u"-F-F-F"_s, QColor());
    typed("one minus: 00-F00", u"00-F00"_s, QColor());
    typed("plus sign: +F0000", u"+F0000"_s, QColor());
    typed("blank: \" F0000\"", u" F0000"_s, QColor());
    typed("prefix: 0x0000", u"0x0000"_s, QColor());
    typed("full-width digit", u"\uFF11F0000"_s, QColor());
    typed("five", u"ACAC9"_s, QColor());
    typed("seven", u"ACAC961"_s, QColor());
    const auto pasted = [](const char *name, const QString &text, const QColor &read) {
        QTest::addRow("pasted, %s", name) << true << text << read;
    };
    pasted("hash, 3 digits", u"#abc"_s, QColor(0xAA, 0xBB, 0xCC));
    pasted("hash, 8 digits, the alpha dropped", u"#1E88E5FF"_s, QColor(0x1E, 0x88, 0xE5));
    pasted("bare, CSS blanks around", u"\t1E88E5\n"_s, QColor(0x1E, 0x88, 0xE5));
    pasted("vertical tab around", u"\v1E88E5"_s, QColor());
    pasted("triple, blanks", u"30 136 229"_s, QColor(30, 136, 229));
    pasted("triple, a carriage return and a space", u" 29\r5 1\n"_s, QColor(29, 5, 1));
    pasted("triple, commas", u"30,136 , 229"_s, QColor(30, 136, 229));
    pasted("triple, above 255", u"300 0 99999999999999999999"_s, QColor(255, 0, 255));
    pasted("triple, a comma and a blank", u"30, 136 229"_s, QColor());
    pasted("two numbers", u"30 136"_s, QColor());
    pasted("a letter among the numbers", u"30 13a 229"_s, QColor());
}

void TestSoak::modelReadings()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QColor, read);
    const std::optional<QColor> model = pasted ? PastedReading(text) : PlainReading(text);
    QCOMPARE(model.has_value(), read.isValid());
    QCOMPARE(model.value_or(QColor()), read);
    const std::optional<QColor> program = [&]() -> std::optional<QColor> {
        if (!pasted) {
            const std::optional<TColor> code = ReadHtmlCode(text);
            return code ? std::optional(ToQColor(*code)) : std::nullopt;
        }
        const std::optional<Rgb8> color = ReadColor(text);
        return color ? std::optional(QColor(color->red, color->green, color->blue)) : std::nullopt;
    }();
    QCOMPARE(program.value_or(QColor()), read);
}

void TestSoak::randomUserActions()
{
    const quint32 seed = qEnvironmentVariableIsSet("TINTREX_SOAK_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TINTREX_SOAK_SEED"))
                             : QRandomGenerator::global()->generate();
    const int actions = qEnvironmentVariableIsSet("TINTREX_SOAK_ACTIONS")
                            ? qEnvironmentVariableIntValue("TINTREX_SOAK_ACTIONS")
                            : 20000;
    qInfo("soak: %d actions, seed %u (TINTREX_SOAK_SEED=%u replays it)", actions, seed, seed);
    random.seed(seed);

    QScrollBar *bars[] = {window->sbRED, window->sbGREEN, window->sbBLUE};
    const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine,
                                        QStyle::SC_ScrollBarAddPage, QStyle::SC_ScrollBarSubPage,
                                        QStyle::SC_ScrollBarSlider};
    const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,   Qt::Key_Down,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
    // The preview's two colours are followed separately, because a refresh changes only the one
    // the check box selects.
    QColor background(Qt::black), caption(Qt::white); // what the preview should show
    ModelHistory history;
    qint64 residentAfterWarmUp = 0;

    for (int i = 0; i < actions; ++i) {
        const auto context = [&] { return (u"action %1 of seed %2"_s.arg(i).arg(seed)).toLocal8Bit(); };
        QScrollBar *bar = bars[random.bounded(3)];
        const int before = bar->value();
        // These defaults suit the scroll actions; the other branches overwrite them where they
        // differ.
        bool refreshed = true; // every scroll action refreshes, moving or not
        QWidget *focus = window->pView;
        const QColor colorBefore = barsColor();
        // The limits below are cumulative weights out of 108: 30 for slider actions, 20 for set
        // values, 18 each for keys and clicks, 7 for the check box, 2 each for codes and pastes, 3
        // for the colour dialog and 8 for undo or redo.
        const int kind = random.bounded(108);
        if (kind < 30) {
            // 1 to 6 covers single steps, page steps and the jumps to either end, leaving out 0
            // (no action) and 7 (a drag).
            bar->triggerAction(QAbstractSlider::SliderAction(1 + random.bounded(6)));
        } else if (kind < 50) {
            bar->setValue(random.bounded(256));
            // Setting the value a bar already has signals no change, so neither the preview nor
            // the focus should react.
            refreshed = bar->value() != before;
            focus = refreshed ? window->pView : QApplication::focusWidget();
        } else if (kind < 68) {
            bar->setFocus();
            QTest::keyClick(bar, keys[random.bounded(int(std::size(keys)))]);
        } else if (kind < 86) {
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              ScrollBarPart(bar, parts[random.bounded(int(std::size(parts)))]).center());
        } else if (kind < 93) {
            // The click itself recolours nothing; it decides which preview colour the next refresh
            // replaces.
            QTest::mouseClick(window->cbText, Qt::LeftButton);
            refreshed = false;
            focus = window->cbText;
        } else if (kind < 95) {
            runCodeCommand(refreshed, focus);
        } else if (kind < 97) {
            paste(refreshed, focus);
        } else if (kind < 100) {
            runColorDialog(refreshed, focus);
        } else {
            undoOrRedo(history, refreshed, focus);
        }
        // A failed check inside a helper returns from that helper alone, so the loop has to ask,
        // and this adds the action number and seed to the report.
        if (QTest::currentTestFailed())
            QFAIL(context().constData());

        const QColor shown = barsColor();
        // Undo and redo, 100 and above, have already moved the model's index; recording them as
        // new steps would cut off the colours left to redo.
        if (kind < 100 && shown != colorBefore) // any other action that changes the colour is one step
            history.changed(shown);
        // A refresh counts even when the colour is the same: at the start, ticking the box and
        // pressing Home on a bar already at 0 turns the caption from white to black.
        if (refreshed)
            (window->cbText->isChecked() ? caption : background) = shown;
        verifyShows(shown.red(), shown.green(), shown.blue());
        QVERIFY2(window->pView->palette().color(QPalette::Window) == background, context().constData());
        QVERIFY2(window->pView->palette().color(QPalette::WindowText) == caption, context().constData());
        // Retried for a while, since a focus change may need the event loop to run before it
        // shows.
        QTRY_VERIFY2(QApplication::focusWidget() == focus, context().constData());
        if (QTest::currentTestFailed())
            QFAIL(context().constData());
        // The first tenth lets caches and the history fill before the baseline is taken: with
        // 20000 actions, after action 2000.
        if (i == actions / 10)
            residentAfterWarmUp = ResidentBytes();
    }

    const qint64 residentAtEnd = ResidentBytes();
    constexpr qint64 MiB = 1 << 20;
    qInfo("soak: resident memory %lld MiB after warm-up, %lld MiB at the end", residentAfterWarmUp / MiB,
          residentAtEnd / MiB);
#ifdef __SANITIZE_ADDRESS__
    qInfo("soak: growth not judged, AddressSanitizer holds on to freed memory (its leak check runs instead)");
#else
    // The allowance is for the whole stretch after warm-up, not per action, so a longer run
    // detects smaller leaks.
    QVERIFY2(residentAtEnd - residentAfterWarmUp < 16 * MiB, "memory grew over the soak");
#endif
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
