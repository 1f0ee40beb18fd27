#include "TextScale.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString PortalService = u"org.freedesktop.portal.Desktop"_s;
const QString PortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString PortalSettings = u"org.freedesktop.portal.Settings"_s;
const QString Group = u"org.gnome.desktop.interface"_s;
const QString Key = u"text-scaling-factor"_s;

bool OnWayland()
{
    return QGuiApplication::platformName() == u"wayland"_s;
}

// The portal wraps the setting's value in a variant of its own, once or more.
std::optional<double> ScaleIn(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    // GNOME's own bounds; anything else, NaN too, is no setting of its.
    if (value.metaType() != QMetaType::fromType<double>() || !isNumber || !(factor >= 0.5 && factor <= 3.0))
        return std::nullopt;
    return factor;
}

double ReadFactor()
{
    if (!OnWayland())
        return 1.0;
    QDBusMessage read = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalSettings, u"Read"_s);
    read << Group << Key;
    read.setAutoStartService(false); // no wait for a portal to start, before the first frame
    const QDBusMessage reply = QDBusConnection::sessionBus().call(read, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 1.0;
    return ScaleIn(reply.arguments().constFirst()).value_or(1.0);
}

std::optional<double> current;

} // namespace

double TTextScale::Factor()
{
    if (!current)
        current = ReadFactor();
    return *current;
}

TTextScale *TTextScale::Changes()
{
    static TTextScale *const changes = [] {
        if (!OnWayland())
            return static_cast<TTextScale *>(nullptr);
        auto *made = new TTextScale(QCoreApplication::instance());
        // Qt D-Bus takes signal subscriptions by slot name only.
        QDBusConnection::sessionBus().connect(PortalService, PortalPath, PortalSettings, u"SettingChanged"_s, made,
                                              SLOT(SettingChanged(QString, QString, QDBusVariant)));
        return made;
    }();
    return changes;
}

void TTextScale::SettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group != Group || key != Key)
        return;
    // A value GNOME would not set, or a reset to the default, is the default.
    const double factor = ScaleIn(value.variant()).value_or(1.0);
    if (factor == Factor())
        return;
    current = factor;
    emit changed(factor);
}
