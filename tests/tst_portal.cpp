#include "DialogScript.h"
#include "MainWindowFixture.h"
#include "Translations.h"

#include <QColorDialog>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSemaphore>
#include <QThread>

#include <array>
#include <limits>

using namespace Qt::StringLiterals;

// A colour the way a portal may send it: N channels of type T in one D-Bus structure.
template <typename T, std::size_t N>
struct Channels
{
    std::array<T, N> values{};
};
using PortalColor = Channels<double, 3>; // the portal's own: red, green and blue from 0 to 1
using IntegerColor = Channels<int, 3>;
using TwoChannels = Channels<double, 2>;
Q_DECLARE_METATYPE(PortalColor)
Q_DECLARE_METATYPE(IntegerColor)
Q_DECLARE_METATYPE(TwoChannels)

template <typename T, std::size_t N>
QDBusArgument &operator<<(QDBusArgument &argument, const Channels<T, N> &color)
{
    argument.beginStructure();
    for (const T value : color.values)
        argument << value;
    argument.endStructure();
    return argument;
}

template <typename T, std::size_t N>
const QDBusArgument &operator>>(const QDBusArgument &argument, Channels<T, N> &color)
{
    argument.beginStructure();
    for (T &value : color.values)
        argument >> value;
    argument.endStructure();
    return argument;
}

namespace {

const QString PortalService = u"org.freedesktop.portal.Desktop"_s;
const QString PortalPath = u"/org/freedesktop/portal/desktop"_s;

// What the stand-in does with one PickColor call.
struct Answer
{
    uint response = 0;       // 0 picked; 2 is what the real portal sends when the pick is cancelled
    QVariant color = QVariant::fromValue(PortalColor{{0.2, 0.4, 0.6}}); // the "color" result; none when null
    int delay = 0;           // milliseconds from the call to the Response
    bool responds = true;    // false: no Response ever
    bool failsCall = false;  // the call gets an error reply; the Response still follows
    bool ownHandle = false;  // the Response comes on another handle than the token asks for
    bool queued = false;     // the Response waits in the program's queue as the user clicks again
};
using Answers = QList<Answer>;

} // namespace

// A stand-in for the desktop portal's Screenshot interface, on the private test bus.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ Version)
public:
    explicit FakePortal(QDBusConnection bus) : bus(std::move(bus)) {}

    uint Version() const { return version; }

    // Sends the answers that wait for the caller to have the handle they come on.
    void release()
    {
        for (const auto &send : held)
            send();
        held.clear();
    }

    uint version = 2;
    Answers answers; // one for each call, in turn
    qsizetype calls = 0;
    qsizetype responsesSent = 0;
    QString lastHandle; // the one the latest call was answered on

public slots:
    QDBusObjectPath PickColor(const QString &parentWindow, const QVariantMap &options)
    {
        Q_UNUSED(parentWindow);
        const Answer answer = answers.value(calls);
        const QString token = answer.ownHandle ? u"portal%1"_s.arg(calls) : options.value(u"handle_token"_s).toString();
        ++calls;
        const QString path = u"%1/request/%2/%3"_s.arg(PortalPath, message().service().mid(1).replace(u'.', u'_'), token);
        lastHandle = path;
        auto send = [this, path, answer] {
            QDBusMessage response = QDBusMessage::createSignal(path, u"org.freedesktop.portal.Request"_s, u"Response"_s);
            QVariantMap results;
            if (!answer.color.isNull())
                results.insert(u"color"_s, answer.color);
            response << answer.response << results;
            bus.send(response);
            ++responsesSent;
        };
        if (answer.ownHandle || answer.queued)
            held.append(send);
        else if (answer.responds) {
            auto *timer = new QTimer(this); // one each: a late answer must not stop a later one
            timer->setSingleShot(true);
            connect(timer, &QTimer::timeout, this, [timer, send] {
                send();
                timer->deleteLater();
            });
            timer->start(answer.delay);
        }
        if (answer.failsCall)
            sendErrorReply(QDBusError::AccessDenied, u"no screenshot backend"_s);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus;
    QList<std::function<void()>> held;
};

// The portal's service name on the test bus while it lives, answered by the
// objects of the named connection.
class ServedPortal
{
public:
    explicit ServedPortal(const QString &connection)
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)),
          registered(bus.registerService(PortalService))
    {
    }
    ~ServedPortal() { bus.unregisterService(PortalService); }
    ServedPortal(const ServedPortal &) = delete;
    ServedPortal &operator=(const ServedPortal &) = delete;

    QDBusConnection bus;
    const bool registered;
};

// Sees a Response in a thread of its own, so that the window's thread can wait for
// it without running any event: the program's connection has then queued the same
// Response for the dialog, which is yet to see it.
class ResponseReceiver : public QObject
{
    Q_OBJECT
public:
    QSemaphore seen;
public slots:
    void response()
    {
        // The bus answers a call after every message it sent before it, so this
        // connection has handled the Response, and queued it for the dialog, by then.
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s));
        seen.release();
    }
};

class ResponseQueued
{
public:
    explicit ResponseQueued(const QString &handle)
        : handle(handle)
    {
        receiver.moveToThread(&thread);
        thread.start();
        QDBusConnection::sessionBus().connect(QString(), handle, Request, u"Response"_s, &receiver, SLOT(response()));
    }
    ~ResponseQueued()
    {
        QDBusConnection::sessionBus().disconnect(QString(), handle, Request, u"Response"_s, &receiver,
                                                 SLOT(response()));
        thread.quit();
        thread.wait();
    }
    ResponseQueued(const ResponseQueued &) = delete;
    ResponseQueued &operator=(const ResponseQueued &) = delete;

    bool wait() { return receiver.seen.tryAcquire(1, 5000); } // runs no event of this thread

private:
    inline static const QString Request = u"org.freedesktop.portal.Request"_s;
    const QString handle;
    QThread thread;
    ResponseReceiver receiver;
};

class TestPortal : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void picksThroughThePortal_data();
    void picksThroughThePortal();
    void noPortalButton_data();
    void noPortalButton();

private:
    // Opens the dialog once so that it exists, and hides Qt's own picking button, as on Wayland.
    void actAsWayland();
    QPushButton *portalButton(QDialog *dialog) const { return dialog->findChild<QPushButton *>(u"portalPicker"_s); }

    std::unique_ptr<FakePortal> portal;
    QObject bareObject; // a portal object without the Screenshot interface
};

// Returns once the program has handled all that the portal (or the bus, where
// no portal runs) sent it before now, and the bus all that the program sent in
// turn: messages between two peers keep their order, so each ping's answer
// comes after them. This, not a pause, is how a test knows that nothing more
// will arrive.
static bool settled()
{
    for (int trip = 0; trip < 2; ++trip) {
        const QDBusMessage ping =
            QDBusMessage::createMethodCall(PortalService, PortalPath, u"org.freedesktop.DBus.Peer"_s, u"Ping"_s);
        QDBusPendingCallWatcher answer(QDBusConnection::sessionBus().asyncCall(ping));
        QSignalSpy finished(&answer, &QDBusPendingCallWatcher::finished);
        if (!finished.wait(5000))
            return false;
    }
    return true;
}

void TestPortal::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus: run this under dbus-run-session");
    QCOMPARE(QDBusConnection::sessionBus().interface()->activatableServiceNames().value(),
             QStringList{u"org.freedesktop.DBus"_s}); // else the machine's own services could answer
    qDBusRegisterMetaType<PortalColor>();
    qDBusRegisterMetaType<IntegerColor>();
    qDBusRegisterMetaType<TwoChannels>();
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-portal"_s);
    portal = std::make_unique<FakePortal>(bus);
    QVERIFY(bus.registerObject(PortalPath, portal.get(),
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    QVERIFY(QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"bare-portal"_s)
                .registerObject(PortalPath, &bareObject, QDBusConnection::ExportAllContents));
}

void TestPortal::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(u"fake-portal"_s);
    QDBusConnection::disconnectFromBus(u"bare-portal"_s);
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
    QTest::addColumn<Answers>("answers"); // one click on the button for each
    QTest::addColumn<QString>("message"); // the message shown, if any
    QTest::addColumn<QString>("shown");   // the code after OK; the user chose #010101 after clicking
    const QString picked = u"#336699"_s;
    const QString unchanged = u"#010101"_s;
    const QVariant otherColor = QVariant::fromValue(PortalColor{{1.0, 0.0, 0.0}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QString failed = u"The desktop could not pick a screen color."_s;

    QTest::newRow("picked") << Answers{Answer{}} << QString() << picked;
    QTest::newRow("picked by a slow portal") << Answers{{.delay = 1500}} << QString() << picked;
    QTest::newRow("cancelled, with a colour") << Answers{{.response = 2}} << QString() << unchanged;
    QTest::newRow("refused, with a colour") << Answers{{.response = 1}} << QString() << unchanged;
    QTest::newRow("cancelled late, with a colour") << Answers{{.response = 2, .delay = 1500}} << QString() << unchanged;
    QTest::newRow("no answer") << Answers{{.responds = false}} << QString() << unchanged;
    QTest::newRow("late answer to the earlier request")
        << Answers{{.color = otherColor, .delay = 300}, Answer{}} << QString() << picked;
    QTest::newRow("earlier answer queued as the user asks again")
        << Answers{{.color = otherColor, .queued = true}, Answer{}} << QString() << picked;
    QTest::newRow("answer on another handle") << Answers{{.ownHandle = true}} << QString() << picked;
    QTest::newRow("call fails") << Answers{{.failsCall = true}} << failed << unchanged;
    QTest::newRow("no colour") << Answers{{.color = QVariant()}} << QString() << unchanged;
    QTest::newRow("colour as text") << Answers{{.color = QVariant(u"#336699"_s)}} << QString() << unchanged;
    QTest::newRow("colour as integers")
        << Answers{{.color = QVariant::fromValue(IntegerColor{{51, 102, 153}})}} << QString() << unchanged;
    QTest::newRow("colour of two channels")
        << Answers{{.color = QVariant::fromValue(TwoChannels{{0.2, 0.4}})}} << QString() << unchanged;
    QTest::newRow("channel above 1")
        << Answers{{.color = QVariant::fromValue(PortalColor{{1.5, 0.4, 0.6}})}} << QString() << unchanged;
    QTest::newRow("channel below 0")
        << Answers{{.color = QVariant::fromValue(PortalColor{{0.2, -0.4, 0.6}})}} << QString() << unchanged;
    QTest::newRow("channel not a number")
        << Answers{{.color = QVariant::fromValue(PortalColor{{0.2, 0.4, nan}})}} << QString() << unchanged;
}

void TestPortal::picksThroughThePortal()
{
    QFETCH(Answers, answers);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    const ServedPortal served(u"fake-portal"_s);
    QVERIFY(served.registered);
    portal->version = 2;
    portal->answers = answers;
    portal->calls = portal->responsesSent = 0;
    actAsWayland();

    const qsizetype willRespond = std::ranges::count_if(answers, [](const Answer &answer) { return answer.responds; });
    bool offered = false, settledDown = false, queuedInTurn = true;
    QStringList messages;
    DialogScript script({[&](QDialog *dialog) {
        offered = QTest::qWaitFor([&] { return portalButton(dialog) && portalButton(dialog)->isVisible(); }, 5000);
        if (!offered) {
            dialog->reject();
            return;
        }
        // A message comes while this step runs, so not through the script: any box is read and closed.
        QTimer messageCloser;
        connect(&messageCloser, &QTimer::timeout, this, [&messages] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->accept();
            }
        });
        messageCloser.start(2);
        for (qsizetype click = 0; click < answers.size(); ++click) {
            QTest::mouseClick(portalButton(dialog), Qt::LeftButton);
            if (answers[click].queued) {
                queuedInTurn = queuedInTurn && QTest::qWaitFor([&] { return portal->calls == click + 1; }, 5000);
                ResponseQueued queued(portal->lastHandle);
                portal->release();
                queuedInTurn = queuedInTurn && queued.wait();
            }
        }
        // Chosen before any answer can arrive: a picked colour must come after the click returns.
        auto *colorDialog = qobject_cast<QColorDialog *>(dialog);
        colorDialog->setCurrentColor(QColor(1, 1, 1));
        // Every answer the stand-in will give, late ones included, is handled before the result counts.
        // The latest comes 1.5 s after its call; the 5 s bounds only a run that has gone wrong.
        settledDown = QTest::qWaitFor([&] { return portal->calls == answers.size(); }, 5000) && settled();
        portal->release();
        settledDown = settledDown && QTest::qWaitFor([&] { return portal->responsesSent == willRespond; }, 5000)
                      && settled();
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);

    QCOMPARE(script.problems, QStringList());
    QVERIFY(offered);
    QVERIFY(settledDown);
    QVERIFY(queuedInTurn);
    QCOMPARE(portal->calls, answers.size());
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(window->Edit1->text(), shown);
}

void TestPortal::noPortalButton_data()
{
    QTest::addColumn<QString>("servedBy"); // the connection holding the portal's name; none when empty
    QTest::addColumn<uint>("version");
    QTest::addColumn<bool>("wayland"); // else Qt's dialog picks from the screen by itself
    QTest::addColumn<QString>("language"); // of the desktop; C when empty
    QTest::newRow("Qt picks itself") << u"fake-portal"_s << 2u << false << QString();
    // Qt's button is no longer "Pick Screen Color" in Qt's own Russian translation.
    QTest::newRow("Qt picks itself, in Russian") << u"fake-portal"_s << 2u << false << u"ru_RU"_s;
    QTest::newRow("no portal") << QString() << 2u << true << QString();
    QTest::newRow("portal without Screenshot") << u"bare-portal"_s << 2u << true << QString();
    QTest::newRow("Screenshot without PickColor") << u"fake-portal"_s << 1u << true << QString();
}

void TestPortal::noPortalButton()
{
    QFETCH(QString, servedBy);
    QFETCH(uint, version);
    QFETCH(bool, wayland);
    QFETCH(QString, language);
    const auto backToC = qScopeGuard([] { UseLanguageOf(QLocale::c()); });
    if (!language.isEmpty())
        QVERIFY(UseLanguageOf(QLocale(language))); // before the dialog, which is made on first use
    std::optional<ServedPortal> served;
    if (!servedBy.isEmpty())
        QVERIFY(served.emplace(servedBy).registered);
    portal->version = version;
    if (wayland)
        actAsWayland();
    bool offered = true;
    DialogScript script({[&](QDialog *dialog) {
        offered = !settled() || portalButton(dialog) != nullptr;
        dialog->reject();
    }});
    QTest::mouseClick(window->cmdC2H, Qt::LeftButton);
    QCOMPARE(script.played(), 1u);
    QVERIFY(!offered);
    if (!language.isEmpty()) // Qt's button did show in that language
        QVERIFY(window->findChild<QColorDialog *>()->findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly)->text()
                != u"&Pick Screen Color"_s);
}

QTEST_MAIN(TestPortal)
#include "tst_portal.moc"
