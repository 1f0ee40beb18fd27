#include "DialogScript.h"
#include "MainWindowFixture.h"
#include "Translations.h"
#include "UserInput.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// What a screen reader is told the widget is called.
QString SpokenName(QWidget *widget)
{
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
};

void TestTranslations::desktopLanguage_data()
{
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

    const QString english = u"Enter the HTML colour code, for example ACAC96"_s;
    const QString russian = u"Введите HTML-код цвета, например ACAC96"_s;
    for (const QString &locale : {u"en_US"_s, u"en_GB"_s}) {
        QTest::newRow(qPrintable(locale)) << locale << true << u"HTML to Color"_s << english << english << u"Cancel"_s
                                          << u"Invalid colour code!"_s << u"Invalid colour code!"_s << u"RED: 200"_s
                                          << u"&Copy"_s;
    }
    QTest::newRow("ru_RU") << u"ru_RU"_s << true << u"HTML в цвет"_s << russian << russian << u"Отмена"_s
                           << u"Неверный код цвета!"_s << u"Неверный код цвета!"_s << u"КРАСНЫЙ: 200"_s
                           << u"&Копировать"_s;
    // Texts as they have always been, Qt's too; heard in English.
    for (const QString &locale : {u"de_DE"_s, u"C"_s}) {
        QTest::newRow(qPrintable(locale)) << locale << false << u"HTML to Color"_s
                                          << u"Введите HTML код цвета. Напр: ACAC96"_s << english << u"Cancel"_s
                                          << u"Неверный код цвета!"_s << u"Invalid colour code!"_s << u"RED: 200"_s
                                          << u"&Copy"_s;
    }
}

void TestTranslations::desktopLanguage()
{
    QFETCH(QString, locale);
    const auto backToC = qScopeGuard([] { UseLanguageOf(QLocale::c()); });
    QTEST(UseLanguageOf(QLocale(locale)), "translated");
    // Made in that language, as at start-up.
    window = std::make_unique<TfrmMain>();
    frmMain = window.get();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    QString caption, prompt, spokenPrompt, defaultText, cancel, message, spokenMessage;
    DialogScript script({
        [&](QDialog *dialog) {
            caption = dialog->windowTitle();
            auto *label = dialog->findChild<QLabel *>();
            prompt = label->text();
            spokenPrompt = SpokenName(label);
            auto *edit = dialog->findChild<QLineEdit *>();
            defaultText = edit->text();
            cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->text();
            TypeInto(edit, u"12345"_s);
            QTest::keyClick(edit, Qt::Key_Enter);
        },
        [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            message = box->text();
            spokenMessage = SpokenName(box->findChild<QLabel *>(u"qt_msgbox_label"_s));
            QTest::keyClick(box, Qt::Key_Escape);
        },
    });
    QTest::mouseClick(window->cmdH2C, Qt::LeftButton);
    QCOMPARE(script.problems, QStringList());
    QCOMPARE(script.played(), 2u);
    QTEST(caption, "caption");
    QTEST(prompt, "prompt");
    QTEST(spokenPrompt, "spokenPrompt");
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
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    // A read-only field's menu starts with Qt's Copy.
    QTEST(menu->actions().value(0)->text().section(u'\t', 0, 0), "copyEntry");
    menu->close();
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
