/*
 * Drives the main window under a chosen locale and checks that its dialogs, labels, menu and
 * screen-reader names come out in the expected language, and that the texts fit their controls.
 * Both tests install the language first and build the window afterwards, because the window takes
 * its texts from the language in force when it is made. One test goes from the code button through
 * the prompt to the error message, then on to a label and the code field's menu; the other
 * measures text widths. The installed language outlives a test, so each test puts the C locale
 * back through a scope guard.
 */
#include "DialogScript.h"
#include "MainWindowFixture.h"
#include "Translations.h"
#include "UserInput.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScopeGuard>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader is told the widget is called.
QString SpokenName(QWidget *widget)
{
    // Asks Qt's accessibility layer instead of the widget, so a spoken name that differs from the
    // visible text is the one returned.
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

} // namespace

// The window in the desktop's language, where Tintrex has a translation for it; in every
// other language, and in the C locale, as written, with English for screen readers.
class TestTranslations : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void desktopLanguage_data();
    void desktopLanguage();
    void textsFit_data();
    void textsFit();

private:
    void showWindow();
};

void TestTranslations::desktopLanguage_data()
{
    // Shown and spoken texts have separate columns because they differ in the untranslated rows:
    // under de_DE the prompt is Russian on screen and English when heard. QTEST finds columns by
    // these names, so a rename must reach desktopLanguage() too.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("translated");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("spokenPrompt");
    QTest::addColumn<QString>("cancel"); // the prompt's button, Qt's own text
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("spokenMessage");
    QTest::addColumn<QString>("redLabel"); // at 200
    QTest::addColumn<QString>("copyEntry"); // the code field's menu, Qt's own entry
    QTest::addColumn<QString>("submenuEntry"); // ... and the first of Tintrex's submenus

    const QString english = u"Enter the HTML colour code, for example ACAC96"_s;
    const QString russian = u"Введите HTML-код цвета, например ACAC96"_s;
    for (const QString &locale : {u"en_US"_s, u"en_GB"_s}) {
        QTest::newRow(qPrintable(locale)) << locale << true << u"HTML to Color"_s << english << english << u"Cancel"_s
                                          << u"Invalid colour code!"_s << u"Invalid colour code!"_s << u"RED: 200"_s
                                          << u"&Copy"_s << u"Make readable"_s;
    }
    QTest::newRow("ru_RU") << u"ru_RU"_s << true << u"HTML в цвет"_s << russian << russian << u"Отмена"_s
                           << u"Неверный код цвета!"_s << u"Неверный код цвета!"_s << u"КРАСНЫЙ: 200"_s
                           << u"&Копировать"_s << u"Сделать читаемым"_s;
    // Texts as they have always been, Qt's too; heard in English.
    for (const QString &locale : {u"de_DE"_s, u"C"_s}) {
        QTest::newRow(qPrintable(locale)) << locale << false << u"HTML to Color"_s
                                          << u"Введите HTML код цвета. Напр: ACAC96"_s << english << u"Cancel"_s
                                          << u"Неверный код цвета!"_s << u"Invalid colour code!"_s << u"RED: 200"_s
                                          << u"&Copy"_s << u"Make readable"_s;
    }
}

void TestTranslations::desktopLanguage()
{
    QFETCH(QString, locale);
    // A failed check returns from the function early; the guard still runs then, so the next row
    // starts from the C locale.
    const auto backToC = qScopeGuard([] { UseLanguageOf(QLocale::c()); });
    QTEST(UseLanguageOf(QLocale(locale)), "translated");
    showWindow();

    QString caption, prompt, spokenPrompt, defaultText, cancel, message, spokenMessage;
    // The steps play in order, the prompt and then the message. They only collect texts, which are
    // compared once the click has returned.
    DialogScript script({
        [&](QDialog *dialog) {
            caption = dialog->windowTitle();
            auto *label = dialog->findChild<QLabel *>();
            prompt = label->text();
            spokenPrompt = SpokenName(label);
            auto *edit = dialog->findChild<QLineEdit *>();
            defaultText = edit->text();
            cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            // Five digits are one short of a code, so confirming is refused and the message of the
            // second step appears.
            TypeInto(edit, u"12345"_s);
            QTest::keyClick(edit, Qt::Key_Enter);
        },
        [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            message = box->text();
            // Qt gives the label holding a message box's text this object name.
            spokenMessage = SpokenName(box->findChild<QLabel *>(u"qt_msgbox_label"_s));
            QTest::keyClick(box, Qt::Key_Escape);
        },
    });
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);
    QCOMPARE(script.problems, QStringList());
    // Both dialogs must have come up, or the strings compared below would still be empty.
    QCOMPARE(script.played(), 2u);
    QTEST(caption, "caption");
    QTEST(prompt, "prompt");
    QTEST(spokenPrompt, "spokenPrompt");
    // The same in every row, so it needs no column.
    QCOMPARE(defaultText, u"000000"_s);
    QTEST(cancel, "cancel");
    QTEST(message, "message");
    QTEST(spokenMessage, "spokenMessage");

    window->sbRED->setValue(200);
    QTEST(window->Label1->text(), "redLabel");

    window->Edit1->setFocus();
    verifyFocus(window->Edit1);
    QTest::keyClick(window->Edit1, Qt::Key_Menu);
    QMenu *menu = nullptr;
    // Polls until a popup that is a menu is open; the assignment inside the condition keeps the
    // pointer for the lines below.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    // A read-only field's menu starts with Qt's Copy.
    QTEST(menu->actions().value(0)->text().section(u'\t', 0, 0), "copyEntry");
    // The list needs a name of its own: the iterator found below points into it and would dangle
    // over a temporary.
    const QList<QAction *> entries = menu->actions();
    const auto submenu = std::ranges::find_if(entries, [](const QAction *entry) { return entry->menu() != nullptr; });
    QVERIFY(submenu != entries.end());
    QTEST((*submenu)->text(), "submenuEntry");
    menu->close();
}

// The layout is the same in every language: each text fits the room its control's style
// gives it, the longest notices too.
void TestTranslations::textsFit_data()
{
    QTest::addColumn<QString>("locale");
    for (const char *locale : {"en_US", "ru_RU", "C"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestTranslations::textsFit()
{
    QFETCH(QString, locale);
    const auto backToC = qScopeGuard([] { UseLanguageOf(QLocale::c()); });
    UseLanguageOf(QLocale(locale));
    showWindow();
    window->sbRED->setValue(255); // the widest number on the labels
    window->sbGREEN->setValue(255);
    window->sbBLUE->setValue(255);

    // A failed check here leaves only the lambda, so the remaining controls are still measured and
    // reported.
    const auto verifyFits = [](QWidget *control, const QString &text, QStyle::SubElement room) {
        QRect space = control->contentsRect();
        // For a button the style's frame or check mark takes part of the width, so the room is
        // asked of the style. Labels skip this branch and ignore the room argument.
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            space = control->style()->subElementRect(room, &option, control);
        }
        // The ampersand marks a shortcut letter and takes no width: "&Copy" is measured as "Copy".
        const int needed = control->fontMetrics().horizontalAdvance(QString(text).remove(u'&'));
        QVERIFY2(needed <= space.width(), qPrintable(u"%1 \"%2\": %3 px in %4"_s.arg(control->objectName(), text)
                                                         .arg(needed)
                                                         .arg(space.width())));
    };
    verifyFits(window->Label1, window->Label1->text(), {});
    verifyFits(window->Label2, window->Label2->text(), {});
    verifyFits(window->Label3, window->Label3->text(), {});
    verifyFits(window->cmdH2C, window->cmdH2C->text(), QStyle::SE_PushButtonContents);
    verifyFits(window->cmdC2H, window->cmdC2H->text(), QStyle::SE_PushButtonContents);
    verifyFits(window->cbText, window->cbText->text(), QStyle::SE_CheckBoxContents);
    // The preview's word, drawn in its own font.
    QVERIFY(window->pView->fontMetrics().horizontalAdvance(window->pView->text()) <= window->pView->contentsRect().width());

    // What the Text box says it will colour next, both ways.
    QString told;
    for (bool word : {true, false}) {
        window->cbText->setChecked(word);
        QLabel *notice = nullptr;
        // Waiting for a text other than the last one keeps the second pass from measuring the
        // first pass's notice again.
        QTRY_VERIFY((notice = window->findChild<QLabel *>(u"Notice"_s)) && notice->isVisible() && notice->text() != told);
        told = notice->text();
        verifyFits(notice, told, {});
    }
}

// Made in the language installed, as at start-up.
void TestTranslations::showWindow()
{
    // The new window is complete before the pointer lets go of any earlier one. The pointer owns
    // it; frmMain only refers to it.
    window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    window->activateWindow();
    // Keyboard focus, which desktopLanguage() checks before opening the menu, needs an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
