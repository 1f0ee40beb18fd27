#pragma once

#include "ColorRef.h"
#include "TPanel.h"
#include "TScrollBar.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TBarsHistory;
class TColorDialog;
class TFormsMenu;
class TImage;
class TVisionWindow;
class TNotice;

// The tool's only window. Its controls are public so that the refresh,
// a free routine beside it, can reach them through frmMain.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // Lays the window out again, its title bar too, for the desktop's new text scaling.
    void FollowTextScale(double factor);

    TPanel *pView;
    TScrollBar *sbRED;
    TScrollBar *sbGREEN;
    TScrollBar *sbBLUE;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QCheckBox *cbText;
    TImage *Image1;
    QPushButton *cmdC2H;
    QPushButton *cmdH2C;
    TColorDialog *ColorDialog = nullptr; // made when first asked for
    TFormsMenu *FormsMenu = nullptr;     // made when first asked for
    TVisionWindow *VisionWindow = nullptr; // made when first asked for
    TNotice *Notice = nullptr;           // made when first told
    QLabel *Label4;
    QLabel *Label5;

private:
    // The constructor's steps, in this order.
    void MakeControls();
    void LayOut(double scale);
    void SetLooks(double scale);
    // What of those two depends on the scale, also for a new one.
    void Place(double scale);
    void SetFonts(double scale);
    void NameForAssistiveTools();
    void Wire();

    void sbREDChange();
    void sbGREENChange();
    void sbBLUEChange();
    void sbREDScroll();
    void sbGREENScroll();
    void sbBLUEScroll();
    void Image1Click();
    void cmdH2CClick();
    void cmdC2HClick();
    void MoveScrollBarsToCode(std::optional<TColor> color);
    void ShowFormsMenu(QWidget *control, QPoint at, bool byKeyboard);
    // Says briefly what a key did, where it covers nothing: between the blue bar and the credits.
    void Tell(const QString &text);
    void PlaceNotice();
    void TellCopied(const QString &text);
    void ShowVisionWindow();

    TBarsHistory *History = nullptr; // made by Wire
};

// The one main window, set by whoever creates it.
extern TfrmMain *frmMain;

// The channels as the last refresh read them from the scroll bars, 0-255.
extern int Red;
extern int Green;
extern int Blue;

// Carries the scroll bar positions to the labels, the preview and the code
// field, then puts the keyboard focus on the preview.
void UpdateColor();

// Where a click on the logo leads.
extern const char MakerHomePage[];
