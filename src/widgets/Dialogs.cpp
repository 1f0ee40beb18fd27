#include "Dialogs.h"

#include "Accessibility.h"
#include "ColorGridAccessibility.h"
#include "ColorRef.h"
#include "Describe.h"
#include "TNotice.h"
#include "TTitleBar.h"
#include "TextScale.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDialogButtonBox>
#include <QHash>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int InputMaxLength = 255;

const QString PortalService = u"org.freedesktop.portal.Desktop"_s;
const QString PortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString PortalScreenshot = u"org.freedesktop.portal.Screenshot"_s;
const QString PortalRequest = u"org.freedesktop.portal.Request"_s;
constexpr uint PickColorSince = 2; // the Screenshot interface's version that added PickColor

// The portal's "color" result: red, green and blue from 0 to 1 in one D-Bus
// structure. Nothing for any other type, shape or value.
std::optional<QColor> PortalColor(const QVariant &result)
{
    if (result.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const auto argument = qvariant_cast<QDBusArgument>(result);
    if (argument.currentSignature() != u"(ddd)"_s)
        return std::nullopt;
    std::array<double, 3> channels{};
    argument.beginStructure();
    argument >> channels[0] >> channels[1] >> channels[2];
    argument.endStructure();
    if (!std::ranges::all_of(channels, [](double channel) { return channel >= 0 && channel <= 1; }))
        return std::nullopt; // NaN too
    return QColor::fromRgbF(float(channels[0]), float(channels[1]), float(channels[2]));
}

// Shows the dialog modally with its free space above at 1/divisor of the
// screen's free height, centred across. Its owner takes the focus back after,
// even where no window manager hands it back (X11 alone). A Wayland compositor
// always hands it back to a closed dialog's parent, and a request of the owner's
// own, made then, names no input of the user's on a window that has the keyboard:
// GNOME answers it with a notice that the program "is ready".
// Its text at the desktop's text scaling, title bar too, as GTK's dialogs beside it have
// theirs. At 1 the dialog keeps the application's font, which follows the desktop's.
void ScaleText(QDialog &dialog, double factor)
{
    if (factor != 1 || dialog.testAttribute(Qt::WA_SetFont)) {
        QFont font; // unset: the application's
        if (factor != 1) {
            font = QApplication::font(&dialog);
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * factor);
            else
                font.setPixelSize(qRound(font.pixelSize() * factor));
        }
        dialog.setFont(font);
    }
    TTitleBar::Rescale(&dialog, factor);
}

int ExecuteAt(QDialog &dialog, int divisor)
{
    ScaleText(dialog, TTextScale::Factor());
    // A change while it is open, which its layout then fits, and the window manager keeps
    // centred on the window.
    QMetaObject::Connection following;
    if (TTextScale *changes = TTextScale::Changes())
        following = QObject::connect(changes, &TTextScale::changed, &dialog, [&dialog](double factor) {
            ScaleText(dialog, factor);
            dialog.adjustSize();
        });
    dialog.ensurePolished();
    dialog.adjustSize();
    const QScreen *screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const QSize size = dialog.size();
    dialog.move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / divisor);
    const int result = dialog.exec();
    QObject::disconnect(following);
    if (QWidget *owner = dialog.parentWidget(); owner && QGuiApplication::platformName() != u"wayland"_s)
        owner->activateWindow();
    return result;
}

// Orca speaks a selection change even in a window that is not up yet, and then the text
// again when the focus reaches it; QInputDialog and QDialog each select the text once more
// on the way up, the last with a focus of QDialog's own before the window is active. So
// assistive tools hear nothing of the field's selection until the first focus the field
// gets has been handled, and then learn it with the focus. The cursor goes to the start,
// where Orca reads the line.
class SelectedUntold : public QObject
{
public:
    explicit SelectedUntold(QLineEdit *edit)
        : QObject(edit),
          untold(LineControlOf(edit))
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *edit = static_cast<QLineEdit *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            edit->removeEventFilter(this);
            QCoreApplication::sendEvent(edit, event);
            edit->setSelection(int(edit->text().size()), -int(edit->text().size()));
            Tell(edit);
            return true;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::InputMethod:
            Tell(edit); // the user's own changes are told, whatever came before
            return false;
        default:
            return false;
        }
    }

private:
    void Tell(QLineEdit *edit)
    {
        edit->removeEventFilter(this);
        untold.unblock();
        edit->update();
        deleteLater();
    }

    QSignalBlocker untold;
};

// Qt gives each new dialog's standard buttons icons of their own, whose pixmaps then stay in
// Qt's pixmap cache under keys of their own, so the cache grew with every prompt and message
// until full. One icon for each kind of button, made once, is drawn from the same entries.
void ReuseButtonIcons(QWidget *dialog)
{
    static QHash<QDialogButtonBox::StandardButton, QIcon> icons;
    const auto *box = dialog->findChild<QDialogButtonBox *>();
    for (QAbstractButton *button : box->buttons()) {
        const QDialogButtonBox::StandardButton kind = box->standardButton(button);
        if (kind == QDialogButtonBox::NoButton || button->icon().isNull())
            continue;
        auto kept = icons.constFind(kind);
        if (kept == icons.cend())
            kept = icons.insert(kind, button->icon());
        button->setIcon(*kept);
    }
}

} // namespace

std::optional<QString> InputBox(QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &defaultText, const QString &spokenPrompt)
{
    ReportPromptFieldText(); // before Qt makes the field, which may be asked about at once
    QInputDialog dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    auto *label = dialog.findChild<QLabel *>();
    label->setWordWrap(true);
    auto *edit = dialog.findChild<QLineEdit *>();
    if (!spokenPrompt.isEmpty()) {
        label->setAccessibleName(spokenPrompt);
        edit->setAccessibleName(spokenPrompt); // else named after its buddy, the label, by the label's text
    }
    new SelectedUntold(edit); // before the length, whose setting tells of a selection too
    edit->setMaxLength(InputMaxLength); // Qt selects the text itself as the prompt shows
    dialog.setFixedSize(dialog.sizeHint()); // which also builds the dialog's layout
    ReuseButtonIcons(&dialog);
    TTitleBar::AddTo(&dialog);
    dialog.setFixedSize(dialog.sizeHint()); // with the title bar, where it has one
    // Else the layout, as Qt sets it up, makes the width unbounded again when it
    // activates, and the window manager offers to resize and maximise the prompt.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (ExecuteAt(dialog, 2) != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void ShowMessage(QWidget *owner, const QString &text, const QString &spokenText)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, owner);
    ReuseButtonIcons(&box);
    if (!spokenText.isEmpty())
        box.findChild<QLabel *>(u"qt_msgbox_label"_s)->setAccessibleName(spokenText);
    TTitleBar::AddTo(&box);
    ExecuteAt(box, 2);
}

TColorDialog *TColorDialog::Create(QWidget *parent)
{
    // Before Qt makes them, as they may be asked about at once.
    ReportColorGridCells();
    ReportPromptFieldText();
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
    notice = new TNotice(this);
    notice->setObjectName(u"dialogNotice"_s);
    NameUnnamedParts();
    ConfirmAddedColors();
    TellScreenPicking();
    TTitleBar::AddTo(this);
}

// Qt leaves its colour field, brightness strip and preview without names. The label that
// reports screen picking keeps Qt's name, its text: a bare line break at rest, which a
// screen reader passes over, where a name of its own was read out with the dialog.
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
    };
    for (QWidget *child : findChildren<QWidget *>()) {
        if (!child->accessibleName().isEmpty())
            continue;
        for (const auto &[className, name] : parts)
            if (child->metaObject()->className() == QByteArrayView(className))
                child->setAccessibleName(name);
    }
}

// Qt's Add to Custom Colors adds the current colour to the custom grid and says nothing, to the
// eye or to a screen reader. Its button is the last of Qt's own beside the button box.
void TColorDialog::ConfirmAddedColors()
{
    QPushButton *add = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).last();
    connect(add, &QPushButton::clicked, this, [this] {
        Tell(tr("Added %1 to the custom colours").arg(CodeOf(ToRgb8(FromQColor(currentColor())))));
    });
}

// Qt's screen picker shows where the pointer is in a label whose changes Orca never speaks (it
// read the label only when picking happened to activate the dialog again): told when picking
// starts, with the colour under the pointer, then that colour each time it changes, three times
// a second at most. Qt's picker button is the first of its own; the label is a bare line break
// at rest.
void TColorDialog::TellScreenPicking()
{
    const QList<QPushButton *> qtButtons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QLabel *label : findChildren<QLabel *>())
        if (label->text() == u"\n"_s)
            pickingInfo = label;
    if (qtButtons.size() < 2 || !pickingInfo)
        return;
    pickingWatch = new QTimer(this);
    pickingWatch->setInterval(std::chrono::milliseconds(333));
    connect(pickingWatch, &QTimer::timeout, this, &TColorDialog::TellPickedSoFar);
    // After Qt's own answer to the click, which starts picking.
    connect(qtButtons.first(), &QPushButton::clicked, this, [this] {
        pickingTold.clear();
        pickingWatch->start();
        TellPickedSoFar();
    });
}

void TColorDialog::TellPickedSoFar()
{
    const QString where = pickingInfo->text().trimmed();
    if (where.isEmpty()) { // picking is over
        pickingWatch->stop();
        return;
    }
    const Rgb8 color = ToRgb8(FromQColor(currentColor()));
    const QString colour = CodeAndName(color);
    if (pickingTold.isEmpty())
        Tell(QString(where).replace(u'\n', u". "_s) + u". "_s + colour);
    else if (colour != pickingTold)
        Tell(colour);
    pickingTold = colour;
}

void TColorDialog::Tell(const QString &text)
{
    // In the button box's row, left of its buttons, where nothing is.
    const auto *box = findChild<QDialogButtonBox *>();
    const int left = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).last()->x();
    int right = box->geometry().right();
    for (const QAbstractButton *button : box->buttons())
        if (button->isVisible())
            right = std::min(right, box->mapTo(this, button->pos()).x() - box->layout()->spacing());
    notice->setGeometry(left, box->y(), right - left, box->height());
    notice->Tell(text);
}

void TColorDialog::OfferPortalPicker()
{
    if (portalPicker)
        return;
    // Qt's own buttons beside its button box: the screen picker, which Qt makes only where it
    // can pick (not on Wayland), then Add to Custom Colors. Known by their order, as their
    // captions change with the language.
    const QList<QPushButton *> qtButtons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    if (qtButtons.size() > 1 && !qtButtons.first()->isHidden())
        return; // Qt picks by itself here
    // The portal service can run without its Screenshot interface (it needs a
    // backend that grants access too), so only that interface's own answer
    // counts. Asked without waiting, since a portal may take seconds to start:
    // the button comes with the answer.
    QDBusMessage get = QDBusMessage::createMethodCall(PortalService, PortalPath, u"org.freedesktop.DBus.Properties"_s,
                                                      u"Get"_s);
    get << PortalScreenshot << u"version"_s;
    auto *version = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(version, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *answer;
        if (reply.isValid() && reply.value().variant().toUInt() >= PickColorSince)
            AddPortalPicker();
    });
}

void TColorDialog::AddPortalPicker()
{
    if (portalPicker)
        return; // the answer to an earlier opening
    portalPicker = findChild<QDialogButtonBox *>()->addButton(tr("Pick Screen Color"), QDialogButtonBox::ActionRole);
    portalPicker->setObjectName(u"portalPicker"_s);
    connect(portalPicker, &QPushButton::clicked, this, &TColorDialog::PickWithPortal);
}

// Asked without waiting: the dialog stays usable however long the portal takes,
// and a refusal, a cancel, a failed call or no answer at all changes nothing.
void TColorDialog::PickWithPortal()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    static int requests = 0;
    const QString token = u"tintrex%1"_s.arg(++requests);
    const QString sender = bus.baseService().mid(1).replace(u'.', u'_');
    // Listening before asking, on the path the portal will answer on, so that no answer is missed.
    const QString predicted = u"%1/request/%2/%3"_s.arg(PortalPath, sender, token);
    WaitForPortalOn(predicted);
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalScreenshot, u"PickColor"_s);
    call << QString() << QVariantMap{{u"handle_token"_s, token}};
    auto *handle = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(handle, &QDBusPendingCallWatcher::finished, this, [this, predicted](QDBusPendingCallWatcher *answer) {
        answer->deleteLater();
        if (pendingRequest != predicted)
            return; // asked again since, or answered already
        const QDBusPendingReply<QDBusObjectPath> reply = *answer;
        if (reply.isError()) {
            StopWaitingForPortal();
            ShowMessage(this, tr("The desktop could not pick a screen color."));
        } else if (reply.value().path() != predicted) {
            WaitForPortalOn(reply.value().path()); // a portal that does not take the token
        }
    });
}

// Qt D-Bus takes signal subscriptions by slot name only.
void TColorDialog::WaitForPortalOn(const QString &request)
{
    StopWaitingForPortal();
    pendingRequest = request;
    QDBusConnection::sessionBus().connect(PortalService, pendingRequest, PortalRequest, u"Response"_s, this,
                                          SLOT(PortalResponse(uint, QVariantMap, QDBusMessage)));
}

void TColorDialog::StopWaitingForPortal()
{
    if (pendingRequest.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(PortalService, pendingRequest, PortalRequest, u"Response"_s, this,
                                             SLOT(PortalResponse(uint, QVariantMap, QDBusMessage)));
    pendingRequest.clear();
}

void TColorDialog::PortalResponse(uint response, const QVariantMap &results, const QDBusMessage &message)
{
    if (message.path() != pendingRequest)
        return; // queued before the wait for it ended
    StopWaitingForPortal();
    if (response != 0)
        return; // 1 and 2: the user cancelled, or the portal ended the request
    if (const std::optional<QColor> color = PortalColor(results.value(u"color"_s)))
        setCurrentColor(*color);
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
