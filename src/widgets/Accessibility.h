// What assistive tools are told of the window and the code field beyond what Qt tells them.
#pragma once

#include <functional>

class QFocusEvent;
class QLineEdit;
class QObject;
class QWidget;
struct QMetaObject;

// Screen readers announce a top-level window, and its title, only when it says it is one;
// a plain widget would report itself as a filler. Makes widgets of that class say so, with
// their controls' open menus inside them (see MenuAccessibility.h).
void ReportAsWindow(const QMetaObject &windowClass);

// The code field's text to read, select and follow by character, but no editing, so a
// client cannot write a code that is not the colour. Qt's own line edit interface would
// set the text whatever the read-only flag says.
void ReportTEditAsReadOnlyText();

// The prompt's field (the line edit of a QInputDialog) and the colour dialog's HTML field to
// read by line as a whole, as Orca needs, and to edit as Qt's own interface lets a client.
void ReportPromptFieldText();

// The preview panel speaks what its owner says of it (TPanel::Speech), worked out when a
// client asks; Orca announces a name change of the focused object, but never one of a label,
// so it does not report itself as one.
void ReportTPanelSpeech();

// The notice (TNotice) as a notification named with its text, which Orca speaks as it shows.
void ReportTNoticeAsNotification();

// Qt never tells assistive tools that a tooltip shows (so that one Windows reader does not
// read it twice), and Orca speaks a tooltip only when told; tells them of the one showing now.
void AnnounceShownToolTip();

// Qt tells assistive tools nothing when a menu closes and the focus is back where it was,
// so Orca stayed on the closed menu's entry and said nothing; tells them, from the widget's
// focus-in event, when that is the one of a closed menu.
void AnnounceFocusBack(QWidget *widget, const QFocusEvent *event);

// Runs change, which selects in edit or clears its selection, without telling assistive
// tools: for selections that come with the focus, which a screen reader says with the
// focus. Qt tells them from the field's line control, which is kept quiet meanwhile.
void WithSelectionUntold(QLineEdit *edit, const std::function<void()> &change);
// That line control, whose signals tell assistive tools of the field's selection.
QObject *LineControlOf(QLineEdit *edit);
