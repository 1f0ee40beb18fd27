// The desktop's text scaling, which the layout grows by beside the screen's text height.
#pragma once

#include <QObject>

class QDBusVariant;

// GNOME's text scaling factor reaches Qt on X11 in the screen's resolution, but not on
// Wayland: there it is read from the desktop's settings portal. 1 elsewhere, and where
// the portal has no such setting or is not running.
class TTextScale : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QDBusVariant>)
public:
    // Asked once, on the first call, and then as it changes; a portal that is not
    // running is not started for it.
    static double Factor();
    // The one that tells of changes, which it follows once asked for: on Wayland alone,
    // nothing elsewhere.
    static TTextScale *Changes();

signals:
    void changed(double factor);

private slots:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    using QObject::QObject;
};
