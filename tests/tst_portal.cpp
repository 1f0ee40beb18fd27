#include "DialogScript.h"
#include "MainWindowFixture.h"

#include <QColorDialog>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScrollBar>

using namespace Qt::StringLiterals;

// The portal's colour: red, green and blue from 0 to 1, as a D-Bus structure.
struct PortalColor
{
    double red = 0;
    double green = 0;
    double blue = 0;
};
Q_DECLARE_METATYPE(PortalColor)

QDBusArgument &operator<<(QDBusArgument &argument, const PortalColor &color)
{
    argument.beginStructure();
    argument << color.red << color.green << color.blue;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalColor &color)
{
    argument.beginStructure();
    argument >> color.red >> color.green >> color.blue;
    argument.endStructure();
    return argument;
}

namespace {

enum class Reply { Color, Cancel, Silence };

const QString PortalService = u"org.freedesktop.portal.Desktop"_s;

} // namespace

// A stand-in for the desktop portal's screenshot interface, on the private test bus.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit FakePortal(QDBusConnection bus) : bus(std::move(bus)) {}

    Reply reply = Reply::Color;
    int delay = 0; // milliseconds before the answer
    int calls = 0;

public slots:
    QDBusObjectPath PickColor(const QString &parentWindow, const QVariantMap &options, const QDBusMessage &message)
    {
        Q_UNUSED(parentWindow);
        ++calls;
        const QString path = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(
            message.service().mid(1).replace(u'.', u'_'), options.value(u"handle_token"_s).toString());
        if (reply != Reply::Silence) {
            answer.disconnect(); // one answer for the latest request only
            answer.callOnTimeout(this, [this, path] {
                QDBusMessage response = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s,
                                                                   u"Response"_s);
                QVariantMap results;
                if (reply == Reply::Color)
                    results.insert(u"color"_s, QVariant::fromValue(PortalColor{0.2, 0.4, 0.6}));
                response << uint(reply == Reply::Color ? 0 : 1) << results;
                bus.send(response);
            });
            answer.setSingleShot(true);
            answer.start(delay);
        }
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus;
    QTimer answer;
};

class TestPortal : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void picksThroughThePortal_data();
    void picksThroughThePortal();
    void noButtonWhereQtPicksItself();
    void noButtonWithoutPortal();

private:
    // Opens the dialog once so that it exists, and hides Qt's own picking button, as on Wayland.
    void actAsWayland();
    QPushButton *portalButton(QDialog *dialog) const { return dialog->findChild<QPushButton *>(u"portalPicker"_s); }

    std::unique_ptr<FakePortal> portal;
};

void TestPortal::initTestCase()
{
    qDBusRegisterMetaType<PortalColor>();
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s);
    QVERIFY2(bus.isConnected(), "no session bus: run this under dbus-run-session");
    portal = std::make_unique<FakePortal>(bus);
    QVERIFY(bus.registerObject(u"/org/freedesktop/portal/desktop"_s, portal.get(), QDBusConnection::ExportAllSlots));
}

void TestPortal::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(u"fake-portal"_s);
}

void TestPortal::actAsWayland()
{
    DialogScript script({[](QDialog *dialog) { dialog->reject(); }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QCOMPARE(script.played(), 1u);
    for (QPushButton *button : window->findChild<QColorDialog *>()->findChildren<QPushButton *>())
        if (button->text().remove(u'&') == u"Pick Screen Color"_s)
            button->hide();
}

void TestPortal::picksThroughThePortal_data()
{
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QString>("shown"); // the code after OK; the start is #000000
    QTest::newRow("picked") << Reply::Color << 0 << u"#336699"_s;
    QTest::newRow("picked by a slow portal") << Reply::Color << 1500 << u"#336699"_s;
    QTest::newRow("cancelled") << Reply::Cancel << 0 << u"#000000"_s;
    QTest::newRow("no answer") << Reply::Silence << 0 << u"#000000"_s;
}

void TestPortal::picksThroughThePortal()
{
    QFETCH(Reply, reply);
    QFETCH(int, delay);
    QFETCH(QString, shown);
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s).registerService(PortalService));
    portal->reply = reply;
    portal->delay = delay;
    portal->calls = 0;
    actAsWayland();

    bool offered = false, responsive = false, answered = false;
    DialogScript script({[&](QDialog *dialog) {
        QPushButton *pick = portalButton(dialog);
        offered = pick && pick->isVisible();
        if (!offered) {
            dialog->reject();
            return;
        }
        QTest::mouseClick(pick, Qt::LeftButton);
        // While the portal has not answered, the dialog still takes what the user does.
        auto *colorDialog = qobject_cast<QColorDialog *>(dialog);
        colorDialog->setCurrentColor(QColor(1, 1, 1));
        responsive = colorDialog->currentColor() == QColor(1, 1, 1);
        const QColor expected = reply == Reply::Color ? QColor(0x33, 0x66, 0x99) : QColor(1, 1, 1);
        if (reply == Reply::Color) {
            answered = QTest::qWaitFor([&] { return colorDialog->currentColor() == expected; }, 5000);
        } else {
            QTest::qWait(300); // time for a wrong answer to show
            answered = colorDialog->currentColor() == expected;
            colorDialog->setCurrentColor(Qt::black);
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s).unregisterService(PortalService);

    QCOMPARE(script.problems, QStringList());
    QVERIFY(offered);
    QVERIFY(responsive);
    QVERIFY(answered);
    QCOMPARE(portal->calls, 1);
    QCOMPARE(window->Edit1->text(), shown);
}

void TestPortal::noButtonWhereQtPicksItself()
{
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s).registerService(PortalService));
    bool offered = true;
    DialogScript script({[&](QDialog *dialog) {
        offered = portalButton(dialog) != nullptr;
        dialog->reject();
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s).unregisterService(PortalService);
    QCOMPARE(script.played(), 1u);
    QVERIFY(!offered);
}

void TestPortal::noButtonWithoutPortal()
{
    actAsWayland();
    bool offered = true;
    DialogScript script({[&](QDialog *dialog) {
        offered = portalButton(dialog) != nullptr;
        dialog->reject();
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QCOMPARE(script.played(), 1u);
    QVERIFY(!offered);
}

QTEST_MAIN(TestPortal)
#include "tst_portal.moc"
