#include "Dialogs.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

constexpr int InputMaxLength = 255;

const QString PortalService = u"org.freedesktop.portal.Desktop"_s;
const QString PortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString PortalRequest = u"org.freedesktop.portal.Request"_s;

bool PortalAvailable()
{
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && (bus->isServiceRegistered(PortalService) || bus->activatableServiceNames().value().contains(PortalService));
}

// Shows the dialog modally with its free space above at 1/divisor of the
// screen's free height, centred across. Its owner takes the focus back after,
// even where no window manager hands it back.
int ExecuteAt(QDialog &dialog, int divisor)
{
    dialog.ensurePolished();
    dialog.adjustSize();
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const QSize size = dialog.size();
    dialog.move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / divisor);
    const int result = dialog.exec();
    if (QWidget *owner = dialog.parentWidget())
        owner->activateWindow();
    return result;
}

} // namespace

std::optional<QString> InputBox(QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &defaultText)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.findChild<QLabel *>()->setWordWrap(true);
    auto *edit = dialog.findChild<QLineEdit *>();
    edit->setMaxLength(InputMaxLength);
    edit->selectAll();
    dialog.setFixedSize(dialog.sizeHint()); // which also builds the dialog's layout
    // Else the layout, as Qt sets it up, makes the width unbounded again when it
    // activates, and the window manager offers to resize and maximise the prompt.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (ExecuteAt(dialog, 2) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void ShowMessage(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, owner);
    ExecuteAt(box, 2);
}

TColorDialog *TColorDialog::Create(QWidget *parent)
{
    // Qt's colour dialog reads and writes the custom colours of every Qt program
    // in the user's QtProject.conf, over the system's. This program keeps nothing
    // between runs, so its settings point where no file can be read or made.
    static const bool inMemoryOnly = [] {
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
                QSettings::setPath(format, scope, u"/dev/null"_s);
        return true;
    }();
    Q_UNUSED(inMemoryOnly);
    return new TColorDialog(parent);
}

TColorDialog::TColorDialog(QWidget *parent)
    : QColorDialog(parent)
{
    setOption(QColorDialog::DontUseNativeDialog);
    NameUnnamedParts();
}

// Qt leaves its colour field, brightness strip and preview without names, and names
// the label that reports screen picking by its text, a bare line break at rest.
// Found by class, as Qt makes them; whatever already has a name is left alone.
void TColorDialog::NameUnnamedParts()
{
    const struct
    {
        const char *className;
        QString name;
    } parts[] = {
        {"QColorPicker", tr("Hue and saturation")},
        {"QColorLuminancePicker", tr("Brightness")},
        {"QColorShowLabel", tr("Selected color")},
        {"QLabel", tr("Screen color picking")},
    };
    for (QWidget *child : findChildren<QWidget *>()) {
        const auto *label = qobject_cast<QLabel *>(child);
        if (!child->accessibleName().isEmpty() || (label && !label->text().trimmed().isEmpty()))
            continue;
        for (const auto &[className, name] : parts)
            if (child->metaObject()->className() == QByteArrayView(className))
                child->setAccessibleName(name);
    }
}

void TColorDialog::OfferPortalPicker()
{
    if (portalPicker)
        return;
    for (const QPushButton *button : findChildren<QPushButton *>())
        if (button->text().remove(u'&') == u"Pick Screen Color"_s && !button->isHidden())
            return; // Qt picks by itself here
    if (!PortalAvailable())
        return;
    portalPicker = findChild<QDialogButtonBox *>()->addButton(tr("Pick Screen Color"), QDialogButtonBox::ActionRole);
    portalPicker->setObjectName(u"portalPicker"_s);
    connect(portalPicker, &QPushButton::clicked, this, &TColorDialog::PickWithPortal);
}

// Asked without waiting: the dialog stays usable however long the portal takes,
// and a refusal, a cancel or no answer at all changes nothing. Qt D-Bus takes
// signal subscriptions by slot name only.
void TColorDialog::PickWithPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    static int requests = 0;
    const QString token = u"tintrex%1"_s.arg(++requests);
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    StopWaitingForPortal();
    // Listening before asking, on the path the portal will answer on, so that no answer is missed.
    pendingRequest = u"%1/request/%2/%3"_s.arg(PortalPath, sender, token);
    bus.connect(PortalService, pendingRequest, PortalRequest, u"Response"_s, this,
                SLOT(PortalResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       u"org.freedesktop.portal.Screenshot"_s, u"PickColor"_s);
    call << QString() << QVariantMap{{u"handle_token"_s, token}};
    bus.asyncCall(call);
}

void TColorDialog::StopWaitingForPortal()
{
    if (pendingRequest.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(PortalService, pendingRequest, PortalRequest, u"Response"_s, this,
                                             SLOT(PortalResponse(uint, QVariantMap)));
    pendingRequest.clear();
}

void TColorDialog::PortalResponse(uint response, const QVariantMap &results)
{
    StopWaitingForPortal();
    if (response != 0 || !results.contains(u"color"_s))
        return;
    double red = 0, green = 0, blue = 0;
    const auto color = qvariant_cast<QDBusArgument>(results.value(u"color"_s));
    color.beginStructure();
    color >> red >> green >> blue;
    color.endStructure();
    setCurrentColor(QColor::fromRgbF(float(red), float(green), float(blue)));
}

bool TColorDialog::Execute()
{
    QList<QColor> customColors;
    for (int i = 0; i < customCount(); ++i)
        customColors.append(customColor(i));

    OfferPortalPicker();
    if (ExecuteAt(*this, 3) == QDialog::Accepted)
        return true;

    for (int i = 0; i < customCount(); ++i)
        setCustomColor(i, customColors[i]);
    return false;
}
