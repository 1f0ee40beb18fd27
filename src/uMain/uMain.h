#pragma once

#include "ColorRef.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class TColorDialog;
class TImage;

// The tool's only window. Its controls are public so that the refresh,
// a free routine beside it, can reach them through frmMain.
class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    QLabel *pView;
    QScrollBar *sbRED;
    QScrollBar *sbGREEN;
    QScrollBar *sbBLUE;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QCheckBox *cbText;
    TImage *Image1;
    QPushButton *cmdC2H;
    QPushButton *cmdH2C;
    TColorDialog *ColorDialog = nullptr; // made when first asked for
    QMenu *FormsMenu = nullptr;          // made when first asked for
    QLabel *Label4;
    QLabel *Label5;

private:
    void sbREDChange();
    void sbGREENChange();
    void sbBLUEChange();
    void sbREDScroll();
    void sbGREENScroll();
    void sbBLUEScroll();
    void Image1Click();
    void cmdH2CClick();
    void cmdC2HClick();
    void MoveScrollBarsTo(TColor color);

    // Clipboard and drag and drop: the code as text and as Qt's colour type.
    void CopyCode();
    void CopyCodeWithoutHash();
    void PasteCode();
    // The colour in every written form, a menu entry each that copies it.
    void ShowFormsMenu(QWidget *control, QPoint at);
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // The preview's contrast tooltip, and drags that start on it; the channels' arrow keys.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void ShowLogo();
    void ShowContrast(QPoint globalPos);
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
