// Drives a GNOME Shell session as a user would, over its session bus: keys and
// pointer through mutter's remote desktop, screenshots and the list of windows
// through the shell. The shell answers the last two only for callers that own
// the name of its screenshot tool or of a portal backend, so this owns the tool's
// and the GTK backend's (the GNOME backend's is left to the real one).
// One command a line on the input, each answered with one line, "ok ..." or
// "error ...":
//   windows                 one line per window after "ok": width, height, has-focus, title
//   shot PATH               a screenshot of the whole screen, as PNG
//   pointershot PATH        the same with the pointer drawn in
//   key KEYSYM...           presses the keys in order, then releases them in reverse
//   move X Y                moves the pointer to that point of the screen
//   moveby DX DY            moves the pointer by that much, in one motion
//   click | doubleclick     with the left button, where the pointer is
//   rightclick              with the right button, where the pointer is
//   press | release         the left button alone, for a drag or a press taken back
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QHash>
#include <QSocketNotifier>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString Mutter = u"org.gnome.Mutter.RemoteDesktop"_s;
constexpr int LeftButton = 0x110; // BTN_LEFT
constexpr int RightButton = 0x111; // BTN_RIGHT

QDBusMessage Call(const QString &service, const QString &path, const QString &interface, const QString &method,
                  const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // Waiting in an event loop, so that the bus's calls to the names this owns are answered meanwhile.
    return QDBusConnection::sessionBus().call(message, QDBus::BlockWithGui, 10000);
}

// Made on the first key or pointer command: mutter's seat has a keyboard and a
// pointer only from then on, and made while the shell still starts up, it can stall the shell.
class Session
{
public:
    QString Start()
    {
        if (!path.isEmpty())
            return {};
        const QDBusMessage created = Call(Mutter, u"/org/gnome/Mutter/RemoteDesktop"_s, Mutter, u"CreateSession"_s);
        if (created.type() == QDBusMessage::ErrorMessage)
            return created.errorMessage();
        const QString made = qvariant_cast<QDBusObjectPath>(created.arguments().value(0)).path();
        const QDBusMessage started = Call(Mutter, made, Mutter + u".Session"_s, u"Start"_s);
        if (started.type() == QDBusMessage::ErrorMessage)
            return started.errorMessage();
        path = made;
        return {};
    }

    QDBusMessage Invoke(const QString &method, const QVariantList &arguments = {}) const
    {
        return Call(Mutter, path, Mutter + u".Session"_s, method, arguments);
    }

private:
    QString path;
};

QString Failure(const QDBusMessage &reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorMessage() : QString();
}

QString Windows(QTextStream &out)
{
    const QDBusMessage reply = Call(u"org.gnome.Shell.Introspect"_s, u"/org/gnome/Shell/Introspect"_s,
                                    u"org.gnome.Shell.Introspect"_s, u"GetWindows"_s);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return reply.errorMessage();
    // a{ta{sv}}: demarshalled by hand, since QtDBus has no type for a quint64 key.
    const auto all = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
    all.beginMap();
    QStringList lines;
    while (!all.atEnd()) {
        quint64 id = 0;
        QVariantMap properties;
        all.beginMapEntry();
        all >> id >> properties;
        all.endMapEntry();
        lines << u"%1 %2 %3 %4"_s.arg(properties.value(u"width"_s).toUInt())
                     .arg(properties.value(u"height"_s).toUInt())
                     .arg(properties.value(u"has-focus"_s).toBool() ? 1 : 0)
                     .arg(properties.value(u"title"_s).toString());
    }
    all.endMap();
    out << "ok " << lines.size() << '\n';
    for (const QString &line : lines)
        out << line << '\n';
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString &name : {u"org.gnome.Screenshot"_s, u"org.freedesktop.impl.portal.desktop.gtk"_s}) {
        if (bus.interface()->registerService(name).value() != QDBusConnectionInterface::ServiceRegistered) {
            std::fprintf(stderr, "gnome-shell-driver: cannot own %s\n", qPrintable(name));
            return 1;
        }
    }
    Session session;
    // The screen's size, for pointer moves; asked when first needed.
    int width = 0;
    int height = 0;
    const auto screenSize = [&]() -> QString {
        if (width > 0)
            return {};
        const QDBusMessage size = Call(u"org.gnome.Shell.Introspect"_s, u"/org/gnome/Shell/Introspect"_s,
                                   u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                                       {u"org.gnome.Shell.Introspect"_s, u"ScreenSize"_s});
        if (size.type() == QDBusMessage::ErrorMessage)
            return size.errorMessage();
        const auto screen =
            qvariant_cast<QDBusArgument>(qvariant_cast<QDBusVariant>(size.arguments().value(0)).variant());
        screen.beginStructure();
        screen >> width >> height;
        screen.endStructure();
        return width > 0 && height > 0 ? QString() : u"the shell tells no screen size"_s;
    };

    // The input is read as it comes, from the event loop, which answers the bus in between.
    QTextStream out(stdout);
    QSocketNotifier lines(STDIN_FILENO, QSocketNotifier::Read);
    const auto handle = [&](const std::string &input) {
        QStringList words = QString::fromStdString(input).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            return;
        const QString command = words.takeFirst();
        QString failure;
        // Each button command: its button, and the edges it makes, press (true) and release.
        const QHash<QString, std::pair<int, QList<bool>>> buttonCommands = {
            {u"click"_s, {LeftButton, {true, false}}},       {u"doubleclick"_s, {LeftButton, {true, false, true, false}}},
            {u"rightclick"_s, {RightButton, {true, false}}}, {u"press"_s, {LeftButton, {true}}},
            {u"release"_s, {LeftButton, {false}}}};
        if (command == u"key"_s || command == u"move"_s || command == u"moveby"_s || buttonCommands.contains(command))
            failure = session.Start();
        bool answered = false;
        if (!failure.isEmpty()) {
            failure = u"no remote desktop session: "_s + failure;
        } else if (command == u"windows"_s) {
            failure = Windows(out);
            answered = failure.isEmpty();
        } else if ((command == u"shot"_s || command == u"pointershot"_s) && words.size() == 1) {
            const QDBusMessage reply = Call(u"org.gnome.Shell.Screenshot"_s, u"/org/gnome/Shell/Screenshot"_s,
                                            u"org.gnome.Shell.Screenshot"_s, u"Screenshot"_s,
                                            {command == u"pointershot"_s, false, words[0]});
            failure = Failure(reply);
            if (failure.isEmpty() && !reply.arguments().value(0).toBool())
                failure = u"the shell took no screenshot"_s;
        } else if (command == u"key"_s && !words.isEmpty()) {
            for (const QString &key : std::as_const(words))
                if (failure.isEmpty())
                    failure = Failure(session.Invoke(u"NotifyKeyboardKeysym"_s, {key.toUInt(nullptr, 0), true}));
            const QStringList released(words.crbegin(), words.crend());
            for (const QString &key : released)
                if (failure.isEmpty())
                    failure = Failure(session.Invoke(u"NotifyKeyboardKeysym"_s, {key.toUInt(nullptr, 0), false}));
        } else if (command == u"move"_s && words.size() == 2) {
            // Relative motion needs no screen cast stream: first to the bottom-right
            // corner, where the pointer stops on the last pixel, then to the point.
            // (The top-left corner would open the overview.)
            failure = screenSize();
            if (failure.isEmpty())
                failure = Failure(session.Invoke(u"NotifyPointerMotionRelative"_s, {100000.0, 100000.0}));
            if (failure.isEmpty())
                failure = Failure(session.Invoke(u"NotifyPointerMotionRelative"_s,
                                                 {words[0].toDouble() - (width - 1), words[1].toDouble() - (height - 1)}));
        } else if (command == u"moveby"_s && words.size() == 2) {
            failure = Failure(session.Invoke(u"NotifyPointerMotionRelative"_s, {words[0].toDouble(), words[1].toDouble()}));
        } else if (buttonCommands.contains(command) && words.isEmpty()) {
            const auto &[button, edges] = buttonCommands.value(command);
            for (const bool pressed : edges)
                if (failure.isEmpty())
                    failure = Failure(session.Invoke(u"NotifyPointerButton"_s, {button, pressed}));
        } else {
            failure = u"unknown command: "_s + QString::fromStdString(input);
        }
        if (!failure.isEmpty())
            out << "error " << failure << '\n';
        else if (!answered)
            out << "ok\n";
        out.flush();
    };
    QObject::connect(&lines, &QSocketNotifier::activated, &application, [&] {
        lines.setEnabled(false); // one command at a time, though the calls run the event loop
        std::string input;
        do { // with the lines that came with it, which the stream holds already
            if (!std::getline(std::cin, input)) {
                QCoreApplication::quit();
                return;
            }
            handle(input);
        } while (std::cin.rdbuf()->in_avail() > 0);
        lines.setEnabled(true);
    });
    return QCoreApplication::exec();
}
