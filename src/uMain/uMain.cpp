#include "uMain.h"

#include "Accessibility.h"
#include "AppImages.h"
#include "ColorMime.h"
#include "ColorRef.h"
#include "ColorRules.h"
#include "Dialogs.h"
#include "FormsMenu.h"
#include "LayoutFonts.h"
#include "TEdit.h"
#include "TImage.h"
#include "TPanel.h"
#include "TScrollBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDrag>
#include <QDragEnterEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QToolTip>
#include <QUrl>

using namespace Qt::StringLiterals;

TfrmMain *frmMain = nullptr;
int Red = 0;
int Green = 0;
int Blue = 0;
const char MakerHomePage[] = "https://korvane.example/tintrex/";

namespace {

const QString InvalidCodeMessage = u"Неверный код цвета!"_s;

constexpr QColor SkyBlue(166, 202, 240);

void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The channels as the last refresh read them, packed.
TColor CurrentColor()
{
    return RGB(std::uint8_t(Red), std::uint8_t(Green), std::uint8_t(Blue));
}

QString CurrentCode(bool withHash)
{
    const QString code = DisplayCode(CurrentColor());
    return withHash ? code : code.sliced(1);
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      pView(new TPanel(u"Text"_s, this)),
      sbRED(new TScrollBar(this)),
      sbGREEN(new TScrollBar(this)),
      sbBLUE(new TScrollBar(this)),
      Label1(new QLabel(u"RED: 0"_s, this)),
      Label2(new QLabel(u"GREEN: 0"_s, this)),
      Label3(new QLabel(u"BLUE: 0"_s, this)),
      Edit1(new TEdit(QString(), this)), // its code once it has its font, see SetLooks
      cbText(new QCheckBox(u"Text"_s, this)),
      Image1(new TImage(this)),
      cmdC2H(new QPushButton(u"Color -> HTML"_s, this)),
      cmdH2C(new QPushButton(u"HTML -> Color"_s, this)),
      Label4(new QLabel(u"Tintrex 2.0"_s, this)),
      Label5(new QLabel(u"Korvane Inc."_s, this))
{
    ReportAsWindow(staticMetaObject); // before anything can ask what the window is
    const double scale = LayoutScale(logicalDpiY());
    LayOut(scale);
    SetLooks(scale);
    NameForAssistiveTools();
    Wire();
}

// Where each control sits, what it takes, and the order Tab visits them in.
void TfrmMain::LayOut(double scale)
{
    const auto scaled = [scale](int layoutUnits) { return qRound(layoutUnits * scale); };
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Tintrex v2.0"_s);
    setFixedSize(scaled(381), scaled(192));
    move(257, 169);

    const struct
    {
        QWidget *control;
        const char16_t *name;
        QRect layout;
    } controls[] = {
        {pView, u"pView", {8, 8, 97, 73}},
        {Label1, u"Label1", {120, 8, 249, 13}},
        {sbRED, u"sbRED", {120, 24, 249, 17}},
        {Label2, u"Label2", {120, 56, 249, 13}},
        {sbGREEN, u"sbGREEN", {120, 72, 249, 17}},
        {Label3, u"Label3", {120, 104, 249, 13}},
        {sbBLUE, u"sbBLUE", {120, 120, 249, 17}},
        {Edit1, u"Edit1", {8, 88, 97, 28}},
        {cmdH2C, u"cmdH2C", {8, 128, 97, 17}},
        {cmdC2H, u"cmdC2H", {8, 144, 97, 17}},
        {cbText, u"cbText", {16, 168, 49, 17}},
        {Label4, u"Label4", {240, 152, 86, 13}},
        {Label5, u"Label5", {240, 168, 73, 13}},
        {Image1, u"Image1", {336, 152, 32, 32}},
    };
    for (const auto &c : controls) {
        c.control->setObjectName(QString::fromUtf16(c.name));
        const QRect &r = c.layout;
        c.control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    }

    // Enter presses a focused button too, not only Space.
    cmdC2H->setAutoDefault(true);
    cmdH2C->setAutoDefault(true);

    // The preview comes first in the order but only code gives it the focus.
    pView->setFocusPolicy(Qt::NoFocus);
    QWidget *tabOrder[] = {pView, sbRED, sbGREEN, sbBLUE, Edit1, cbText, cmdC2H, cmdH2C};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    pView->setFocus();
}

// Fonts, colours and pictures; the credits and the logo then take the size of what they show.
void TfrmMain::SetLooks(double scale)
{
    const auto scaled = [scale](int layoutUnits) { return qRound(layoutUnits * scale); };
    setAutoFillBackground(true);
    SetColor(this, QPalette::Window, SkyBlue);
    setFont(LayoutFont(DefaultFontFamilies, scaled(LayoutDefaultFontPixels)));

    pView->setFont(LayoutFont(ArialFamilies, scaled(21), true));

    for (const auto &[label, color] : {std::pair{Label1, QColor(128, 0, 0)}, std::pair{Label2, QColor(0, 128, 0)},
                                       std::pair{Label3, QColor(0, 0, 128)}}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont bold = font();
        bold.setBold(true);
        label->setFont(bold);
        SetColor(label, QPalette::WindowText, color);
    }

    // A text laid out before this would have loaded the default font and its fallbacks first.
    Edit1->setFont(LayoutFont(ArialFamilies, scaled(19)));
    Edit1->setText(u"#000000"_s);

    Label4->adjustSize();
    Label5->adjustSize();

    ShowWindowImages(this, Image1);
    Image1->adjustSize();
    Image1->setToolTip(u"Korvane Inc."_s);
}

void TfrmMain::NameForAssistiveTools()
{
    const struct
    {
        QWidget *control;
        QString name;
        QString description;
    } accessible[] = {
        {sbRED, u"Red"_s, u"Red channel, 0 to 255"_s},
        {sbGREEN, u"Green"_s, u"Green channel, 0 to 255"_s},
        {sbBLUE, u"Blue"_s, u"Blue channel, 0 to 255"_s},
        {Edit1, u"HTML code"_s, u"The colour's HTML code, to select and copy"_s},
        {cbText, u"Text"_s, u"Colour the preview's word instead of its background"_s},
        {cmdH2C, u"HTML to Color"_s, u"Type an HTML code to set the channels"_s},
        {cmdC2H, u"Color to HTML"_s, u"Pick a colour in the colour dialog"_s},
        {Image1, u"Korvane Inc. web page"_s, u"Opens %1 in the browser"_s.arg(QString::fromLatin1(MakerHomePage))},
    };
    for (const auto &[control, name, description] : accessible) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    }
    pView->SetSpeech([this] { return PreviewSpeech(); });
}

void TfrmMain::Wire()
{
    const struct
    {
        QScrollBar *bar;
        void (TfrmMain::*change)();
        void (TfrmMain::*scroll)();
    } channels[] = {
        {sbRED, &TfrmMain::sbREDChange, &TfrmMain::sbREDScroll},
        {sbGREEN, &TfrmMain::sbGREENChange, &TfrmMain::sbGREENScroll},
        {sbBLUE, &TfrmMain::sbBLUEChange, &TfrmMain::sbBLUEScroll},
    };
    for (const auto &[bar, change, scroll] : channels) {
        // First, so that the refresh the action runs already speaks of this bar.
        connect(bar, &QScrollBar::actionTriggered, this, [this, bar = static_cast<TScrollBar *>(bar)] {
            LastMoved = bar;
        });
        connect(bar, &QScrollBar::valueChanged, this, change);
        // A user's action reports before the position moves, and also when it moves nothing.
        connect(bar, &QScrollBar::actionTriggered, this, scroll);
        connect(bar, &QScrollBar::sliderReleased, this, scroll);
        // The history takes a drag from press to release as one step, any other move as one.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (!movingBars)
                History.Moved(BarsColor());
        });
        connect(bar, &QScrollBar::sliderPressed, this, [this] { History.Pressed(); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { History.Released(BarsColor()); });
    }
    connect(pView, &TPanel::tooltipWanted, this, &TfrmMain::ShowContrast);
    connect(pView, &TPanel::dragStarted, this, &TfrmMain::DragFromPreview);
    // Keys on the preview, where every move leaves the focus, go on moving the bar moved last.
    connect(pView, &TPanel::stepKeyPressed, this,
            [this](QKeyEvent *key) { QCoreApplication::sendEvent(LastMoved ? LastMoved : sbRED, key); });
    connect(Image1, &TImage::clicked, this, &TfrmMain::Image1Click);
    connect(cmdH2C, &QPushButton::clicked, this, &TfrmMain::cmdH2CClick);
    connect(cmdC2H, &QPushButton::clicked, this, &TfrmMain::cmdC2HClick);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, [this] { CopyCode(true); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            [this] { CopyCode(false); });
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &TfrmMain::PasteCode);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this, &TfrmMain::Undo);
    auto *redo = new QShortcut(this);
    redo->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(redo, &QShortcut::activated, this, &TfrmMain::Redo);

    // The menu of written forms, on the preview and on the code field.
    for (QWidget *control : {static_cast<QWidget *>(pView), static_cast<QWidget *>(Edit1)})
        OnMenuRequest(control, this, [this, control](QPoint at, bool byKeyboard) { ShowFormsMenu(control, at, byKeyboard); });

    setAcceptDrops(true);
    Edit1->setAcceptDrops(false); // a drop on the code field counts as one on the window
}

void TfrmMain::sbREDChange() { UpdateColor(); }
void TfrmMain::sbGREENChange() { UpdateColor(); }
void TfrmMain::sbBLUEChange() { UpdateColor(); }
void TfrmMain::sbREDScroll() { UpdateColor(); }
void TfrmMain::sbGREENScroll() { UpdateColor(); }
void TfrmMain::sbBLUEScroll() { UpdateColor(); }

void TfrmMain::Image1Click()
{
    // Opened by the desktop's handler for the address; nothing to report if there is none.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerHomePage)));
}

// The commands only move the scroll bars; each move that changes a position refreshes.
void TfrmMain::cmdH2CClick()
{
    const std::optional<QString> typed =
        InputBox(this, u"HTML to Color"_s, u"Введите HTML код цвета. Напр: ACAC96"_s, u"000000"_s);
    if (!typed)
        return;
    MoveScrollBarsToCode(ReadHtmlCode(*typed));
}

void TfrmMain::cmdC2HClick()
{
    if (!ColorDialog) {
        ColorDialog = TColorDialog::Create(this);
        ColorDialog->setObjectName(u"ColorDialog"_s);
    }
    // The background, not the channels: after moves in text mode the two differ.
    ColorDialog->setCurrentColor(ToQColor(pView->Shown().background));
    if (!ColorDialog->Execute())
        return;
    ApplyColor(FromQColor(ColorDialog->selectedColor()));
}

// Red, then green, then blue; a bar already in place raises nothing.
void TfrmMain::MoveScrollBarsTo(TColor color)
{
    const QScopedValueRollback asOneStep(movingBars, true);
    sbRED->setValue(RedOf(color));
    sbGREEN->setValue(GreenOf(color));
    sbBLUE->setValue(BlueOf(color));
}

// A code the user gave that reads as no colour moves nothing and says so.
void TfrmMain::MoveScrollBarsToCode(std::optional<TColor> color)
{
    if (color)
        ApplyColor(*color);
    else
        ShowMessage(this, InvalidCodeMessage);
}

void TfrmMain::ApplyColor(TColor color)
{
    MoveScrollBarsTo(color);
    History.Applied(BarsColor());
}

// Only the bars move, as for a command, so the refresh runs as for any move.
void TfrmMain::Undo()
{
    if (const std::optional<TColor> color = History.Undo())
        MoveScrollBarsTo(*color);
}

void TfrmMain::Redo()
{
    if (const std::optional<TColor> color = History.Redo())
        MoveScrollBarsTo(*color);
}

TColor TfrmMain::BarsColor() const
{
    return RGB(std::uint8_t(sbRED->value()), std::uint8_t(sbGREEN->value()), std::uint8_t(sbBLUE->value()));
}

void TfrmMain::CopyCode(bool withHash)
{
    QApplication::clipboard()->setMimeData(ColorMimeData(CurrentColor(), CurrentCode(withHash)));
}

void TfrmMain::ShowFormsMenu(QWidget *control, QPoint at, bool byKeyboard)
{
    if (!FormsMenu) {
        FormsMenu = new TFormsMenu(this);
        FormsMenu->setObjectName(u"FormsMenu"_s);
        connect(FormsMenu, &TFormsMenu::recentChosen, this, &TfrmMain::ApplyColor);
    }
    // On the code field, the field's own entries first, made afresh as the field itself does.
    QMenu *own = control == Edit1 ? Edit1->createStandardContextMenu() : nullptr;
    FormsMenu->Popup(CurrentColor(), History.Recent(), control->mapToGlobal(at), byKeyboard, own);
}

// Like a typed code, a pasted one only moves the scroll bars, all or none.
void TfrmMain::PasteCode() { MoveScrollBarsToCode(ColorFromMimeData(QApplication::clipboard()->mimeData())); }

// Only what reads as a colour is taken, so the pointer shows at once whether a drop would work.
void TfrmMain::dragEnterEvent(QDragEnterEvent *event)
{
    if (ColorFromMimeData(event->mimeData()))
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event)
{
    const std::optional<TColor> color = ColorFromMimeData(event->mimeData());
    if (!color)
        return;
    event->acceptProposedAction();
    ApplyColor(*color);
}

void TfrmMain::DragFromPreview() { ColorDrag(pView, CurrentColor(), CurrentCode(true))->exec(Qt::CopyAction); }

// Worked out when asked, from the two colours the preview shows right now.
void TfrmMain::ShowContrast(QPoint globalPos)
{
    const auto [word, background] = pView->Shown();
    QToolTip::showText(globalPos, ContrastText(word, background), pView);
    AnnounceShownToolTip();
}

// From the bars' positions, which during a user's action are already where the action puts
// them: the refresh that action runs first, with the old values, gives the focus to the
// preview, and a screen reader then speaks of the colour as it is about to be, once.
QString TfrmMain::PreviewSpeech() const
{
    const TColor moved = RGB(std::uint8_t(sbRED->sliderPosition()), std::uint8_t(sbGREEN->sliderPosition()),
                             std::uint8_t(sbBLUE->sliderPosition()));
    const bool textColoured = pView->ColouredPart() == QPalette::WindowText;
    const auto [word, background] = pView->Shown();
    return ::PreviewSpeech(LastMoved ? LastMoved->accessibleName() : QString(),
                           LastMoved ? LastMoved->sliderPosition() : 0, textColoured ? moved : word,
                           textColoured ? background : moved, textColoured);
}

void UpdateColor()
{
    Red = frmMain->sbRED->value();
    Green = frmMain->sbGREEN->value();
    Blue = frmMain->sbBLUE->value();

    frmMain->Label1->setText(u"RED: "_s + DecimalForm(Red));
    frmMain->Label2->setText(u"GREEN: "_s + DecimalForm(Green));
    frmMain->Label3->setText(u"BLUE: "_s + DecimalForm(Blue));

    frmMain->pView->SetColor(frmMain->cbText->isChecked() ? QPalette::WindowText : QPalette::Window, CurrentColor());

    frmMain->Edit1->setText(DisplayCode(Red, Green, Blue));
    frmMain->pView->SpeechMayHaveChanged(); // before the focus, which a screen reader hears it with
    frmMain->pView->setFocus();
}
