#pragma once

#include <QColorDialog>
#include <QString>
#include <optional>

// Asks for one line of text (at most 255 characters) in a modal dialog centred
// on the screen. Gives the text as typed when confirmed with OK, nothing when
// cancelled, escaped or closed. Screen readers hear spokenPrompt, where given, for prompt.
std::optional<QString> InputBox(QWidget *owner, const QString &caption, const QString &prompt,
                                const QString &defaultText, const QString &spokenPrompt = {});

// A modal message with only an OK button, captioned with the application name.
// Screen readers hear spokenText, where given, for text.
void ShowMessage(QWidget *owner, const QString &text, const QString &spokenText = {});

class QDBusMessage;
class QLabel;
class QPushButton;
class QTimer;
class TNotice;

// Qt's own colour dialog (the same on every desktop), whose custom colours
// live for this run only and count only when the dialog is closed with OK.
// Where Qt cannot pick from the screen itself (Wayland), it asks the desktop
// portal to, when the session has one.
class TColorDialog : public QColorDialog
{
    Q_OBJECT
    Q_MOC_INCLUDE(<QDBusMessage>)
public:
    static TColorDialog *Create(QWidget *parent);

    // Shows the dialog modally, centred across the screen and a third of the way
    // down; true when the user chose a colour with OK.
    bool Execute();

private slots:
    // The portal's answer to a PickColor request: 0 is a picked colour.
    void PortalResponse(uint response, const QVariantMap &results, const QDBusMessage &message);

private:
    explicit TColorDialog(QWidget *parent);
    void NameUnnamedParts();
    void ConfirmAddedColors();
    void TellScreenPicking();
    void TellPickedSoFar();
    // Says text briefly, seen in the button box's row and heard as a notification.
    void Tell(const QString &text);
    void OfferPortalPicker();
    void AddPortalPicker();
    void PickWithPortal();
    void WaitForPortalOn(const QString &request);
    void StopWaitingForPortal();

    QPushButton *portalPicker = nullptr;
    TNotice *notice;
    QLabel *pickingInfo = nullptr; // Qt's screen picker's, where it can pick
    QTimer *pickingWatch = nullptr;
    QString pickingTold; // the colour last told while picking, empty before the first
    QString pendingRequest;
};
