#include "uMain.h"

#include "Accessibility.h"
#include "AppImages.h"
#include "BarsHistory.h"
#include "ColorExchange.h"
#include "ColorRules.h"
#include "Dialogs.h"
#include "FocusRing.h"
#include "FormsMenu.h"
#include "LayoutFonts.h"
#include "PreviewVoice.h"
#include "TEdit.h"
#include "TImage.h"
#include "VisionWindow.h"
#include "TNotice.h"
#include "TTitleBar.h"
#include "TextScale.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include <array>
#include <tuple>

using namespace Qt::StringLiterals;

TfrmMain *frmMain = nullptr;
int Red = 0;
int Green = 0;
int Blue = 0;
const char MakerHomePage[] = "https://korvane.example/tintrex/";

namespace {

// The bars' labels, "RED: 0": the channel's name and its value.
constexpr std::array ChannelLabels = {QT_TRANSLATE_NOOP("TfrmMain", "RED: %1"), QT_TRANSLATE_NOOP("TfrmMain", "GREEN: %1"),
                                      QT_TRANSLATE_NOOP("TfrmMain", "BLUE: %1")};

QString ChannelLabel(std::size_t channel, int value)
{
    return TfrmMain::tr(ChannelLabels.at(channel)).arg(DecimalForm(value));
}

constexpr QColor SkyBlue(166, 202, 240);

void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// An action that moves the thumb reports before the value follows it, and the value's change
// refreshes then. Meanwhile the preview takes the focus, with which a screen reader hears the
// colour the action makes; the controls' texts wait for the value, not set twice a step.
void RefreshUnlessMoving(const QScrollBar *bar)
{
    if (bar->sliderPosition() == bar->value()) {
        UpdateColor();
        return;
    }
    frmMain->pView->SpeechMayHaveChanged();
    frmMain->pView->setFocus();
}

// The channels as the last refresh read them, packed.
TColor CurrentColor()
{
    return RGB(std::uint8_t(Red), std::uint8_t(Green), std::uint8_t(Blue));
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    ReportAsWindow(staticMetaObject); // before anything can ask what the window is
    const double scale = LayoutScale(logicalDpiY()) * TTextScale::Factor();
    // Before its controls, which take it as they are made instead of laying their texts out again.
    setFont(LayoutFont(DefaultFontFamilies, qRound(LayoutDefaultFontPixels * scale)));
    MakeControls();
    LayOut(scale);
    SetLooks(scale);
    NameForAssistiveTools();
    Wire();
}

void TfrmMain::MakeControls()
{
    pView = new TPanel(tr("Text"), this);
    sbRED = new TScrollBar(this);
    sbGREEN = new TScrollBar(this);
    sbBLUE = new TScrollBar(this);
    Label1 = new QLabel(ChannelLabel(0, 0), this);
    Label2 = new QLabel(ChannelLabel(1, 0), this);
    Label3 = new QLabel(ChannelLabel(2, 0), this);
    Edit1 = TEdit::Create(this); // its code once it has its own font, see SetLooks
    cbText = new QCheckBox(tr("Text"), this);
    Image1 = new TImage(this);
    cmdC2H = new QPushButton(tr("Color -> HTML"), this);
    cmdH2C = new QPushButton(tr("HTML -> Color"), this);
    // The credits, like the title and the program's name, are the same in every language.
    Label4 = new QLabel(u"Tintrex 2.0"_s, this);
    Label5 = new QLabel(u"Korvane Inc."_s, this);
}

// Where each control sits, what it takes, and the order Tab visits them in.
void TfrmMain::LayOut(double scale)
{
    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Tintrex v2.0"_s);
    move(257, 169);
    Place(scale);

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

void TfrmMain::Place(double scale)
{
    const auto scaled = [scale](int layoutUnits) { return qRound(layoutUnits * scale); };
    setFixedSize(scaled(381), scaled(192));
    const std::tuple<QWidget *, const char16_t *, QRect> controls[] = {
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
    for (const auto &[control, name, r] : controls) {
        control->setObjectName(QString::fromUtf16(name));
        control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
    }
    if (Notice)
        PlaceNotice();
}

// Fonts, colours and pictures; the credits and the logo then take the size of what they show.
void TfrmMain::SetLooks(double scale)
{
    setAutoFillBackground(true);
    SetColor(this, QPalette::Window, SkyBlue);
    for (const auto &[label, color] : {std::pair{Label1, QColor(128, 0, 0)}, std::pair{Label2, QColor(0, 128, 0)},
                                       std::pair{Label3, QColor(0, 0, 128)}}) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        SetColor(label, QPalette::WindowText, color);
    }
    // A text laid out before this would have loaded the default font and its fallbacks first.
    SetFonts(scale);
    Edit1->setText(u"#000000"_s);

    for (QWidget *control : std::initializer_list<QWidget *>{cmdC2H, cmdH2C, cbText})
        ShowFocusAsRing(control);

    ShowWindowImages(this, Image1);
    Image1->adjustSize();
    Image1->setToolTip(u"Korvane Inc."_s);
}

void TfrmMain::SetFonts(double scale)
{
    const auto scaled = [scale](int layoutUnits) { return qRound(layoutUnits * scale); };
    pView->setFont(LayoutFont(ArialFamilies, scaled(21), true));
    for (QLabel *label : {Label1, Label2, Label3}) {
        QFont bold = font();
        bold.setBold(true);
        label->setFont(bold);
    }
    Edit1->setFont(LayoutFont(ArialFamilies, scaled(19)));
    Label4->adjustSize();
    Label5->adjustSize();
}

void TfrmMain::FollowTextScale(double factor)
{
    const double scale = LayoutScale(logicalDpiY()) * factor;
    setFont(LayoutFont(DefaultFontFamilies, qRound(LayoutDefaultFontPixels * scale)));
    Place(scale);
    SetFonts(scale);
    Image1->setPixmap(LogoPixmap(Image1->width(), devicePixelRatioF()));
    TTitleBar::Rescale(this, factor);
}

void TfrmMain::NameForAssistiveTools()
{
    const std::tuple<QWidget *, QString, QString> accessible[] = {
        {sbRED, tr("Red"), tr("Red channel, 0 to 255")},
        {sbGREEN, tr("Green"), tr("Green channel, 0 to 255")},
        {sbBLUE, tr("Blue"), tr("Blue channel, 0 to 255")},
        {Edit1, tr("HTML code"), tr("The colour's HTML code, to select and copy")},
        {cbText, tr("Text"), tr("Colour the preview's word instead of its background")},
        {cmdH2C, tr("HTML to Color"), tr("Type an HTML code to set the channels")},
        {cmdC2H, tr("Color to HTML"), tr("Pick a colour in the colour dialog")},
        {Image1, tr("Korvane Inc. web page"), tr("Opens %1 in the browser").arg(QString::fromLatin1(MakerHomePage))},
    };
    for (const auto &[control, name, description] : accessible) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    }
}

void TfrmMain::Wire()
{
    new TPreviewVoice(pView, sbRED, sbGREEN, sbBLUE);
    const std::tuple<QScrollBar *, void (TfrmMain::*)(), void (TfrmMain::*)()> channels[] = {
        {sbRED, &TfrmMain::sbREDChange, &TfrmMain::sbREDScroll},
        {sbGREEN, &TfrmMain::sbGREENChange, &TfrmMain::sbGREENScroll},
        {sbBLUE, &TfrmMain::sbBLUEChange, &TfrmMain::sbBLUEScroll},
    };
    for (const auto &[bar, change, scroll] : channels) {
        connect(bar, &QScrollBar::valueChanged, this, change);
        // A user's action reports before the position moves, and also when it moves nothing.
        connect(bar, &QScrollBar::actionTriggered, this, scroll);
        connect(bar, &QScrollBar::sliderReleased, this, scroll);
    }
    History = new TBarsHistory(this, sbRED, sbGREEN, sbBLUE);
    connect(Image1, &TImage::clicked, this, &TfrmMain::Image1Click);
    if (TTextScale *changes = TTextScale::Changes())
        connect(changes, &TTextScale::changed, this, &TfrmMain::FollowTextScale);
    connect(cmdH2C, &QPushButton::clicked, this, &TfrmMain::cmdH2CClick);
    connect(cmdC2H, &QPushButton::clicked, this, &TfrmMain::cmdC2HClick);
    auto *exchange = new TColorExchange(this, pView, CurrentColor, [](TColor color) { return DisplayCode(color); });
    connect(exchange, &TColorExchange::pasted, this, &TfrmMain::MoveScrollBarsToCode);
    connect(exchange, &TColorExchange::dropped, History, &TBarsHistory::Apply);
    connect(exchange, &TColorExchange::copied, this, &TfrmMain::TellCopied);
    connect(History, &TBarsHistory::nothingToUndo, this, [this] { Tell(tr("Nothing to undo")); });
    connect(History, &TBarsHistory::nothingToRedo, this, [this] { Tell(tr("Nothing to redo")); });
    // The box changes nothing shown until the next move, so it says what that move will colour;
    // queued, so that a screen reader hears the box's new state first.
    connect(
        cbText, &QCheckBox::toggled, this,
        [this](bool word) {
            Tell(word ? tr("Text: the next move colours the word") : tr("Text off: the next move colours the background"));
        },
        Qt::QueuedConnection);
    connect(exchange, &TColorExchange::refused, this, [this](const QString &why) { ShowMessage(this, why); });
    Edit1->setAcceptDrops(false); // a drop on the code field counts as one on the window

    // The menu of written forms, on the preview and on the code field.
    for (QWidget *control : {static_cast<QWidget *>(pView), static_cast<QWidget *>(Edit1)})
        OnMenuRequest(control, this, [this, control](QPoint at, bool byKeyboard) { ShowFormsMenu(control, at, byKeyboard); });
    PrepareMenuFont(this);
}

void TfrmMain::sbREDChange() { UpdateColor(); }
void TfrmMain::sbGREENChange() { UpdateColor(); }
void TfrmMain::sbBLUEChange() { UpdateColor(); }
void TfrmMain::sbREDScroll() { RefreshUnlessMoving(sbRED); }
void TfrmMain::sbGREENScroll() { RefreshUnlessMoving(sbGREEN); }
void TfrmMain::sbBLUEScroll() { RefreshUnlessMoving(sbBLUE); }

void TfrmMain::Image1Click()
{
    // Opened by the desktop's handler for the address; nothing to report if there is none.
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(MakerHomePage)));
}

// The commands only move the scroll bars; each move that changes a position refreshes.
void TfrmMain::cmdH2CClick()
{
    // Under a language Tintrex has no translation for, the prompt keeps its Russian text,
    // and a screen reader, which speaks such a language in its English voice, says it in English.
    const std::optional<QString> typed =
        InputBox(this, tr("HTML to Color"), tr("Введите HTML код цвета. Напр: ACAC96"), u"000000"_s,
                 tr("Enter the HTML colour code, for example ACAC96"));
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
    History->Apply(FromQColor(ColorDialog->selectedColor()));
}

// A typed code that reads as no colour moves nothing and says so; so does a typed or pasted
// one of the colour already shown, which moves nothing either.
void TfrmMain::MoveScrollBarsToCode(std::optional<TColor> color)
{
    if (!color)
        ShowMessage(this, tr("Неверный код цвета!"), tr("Invalid colour code!"));
    else if (*color == CurrentColor())
        Tell(tr("Already %1").arg(DisplayCode(*color)));
    else
        History->Apply(*color);
}

void TfrmMain::ShowFormsMenu(QWidget *control, QPoint at, bool byKeyboard)
{
    if (!FormsMenu) {
        FormsMenu = new TFormsMenu(this);
        FormsMenu->setObjectName(u"FormsMenu"_s);
        connect(FormsMenu, &TFormsMenu::recentChosen, History, &TBarsHistory::Apply);
        connect(FormsMenu, &TFormsMenu::copied, this, &TfrmMain::TellCopied);
        connect(FormsMenu, &TFormsMenu::suggestionChosen, History, &TBarsHistory::Apply);
        connect(FormsMenu, &TFormsMenu::visionWanted, this, &TfrmMain::ShowVisionWindow);
    }
    const bool wordColoured = pView->ColouredPart() == QPalette::WindowText;
    const auto [word, background] = pView->Shown();
    FormsMenu->Popup({CurrentColor(), wordColoured ? background : word, wordColoured}, History->Recent(), control, at,
                     byKeyboard);
}

// Made when first asked for; it then follows each move of the bars, after the refresh.
void TfrmMain::ShowVisionWindow()
{
    if (!VisionWindow) {
        VisionWindow = new TVisionWindow(this);
        const auto follow = [this] {
            if (VisionWindow->isVisible())
                VisionWindow->Follow(pView->Shown().word, pView->Shown().background);
        };
        for (QScrollBar *bar : {sbRED, sbGREEN, sbBLUE})
            connect(bar, &QScrollBar::valueChanged, VisionWindow, follow);
        VisionWindow->PlaceBeside(frameGeometry());
    }
    VisionWindow->Follow(pView->Shown().word, pView->Shown().background);
    VisionWindow->show();
    VisionWindow->raise();
    VisionWindow->activateWindow();
}

void TfrmMain::Tell(const QString &text)
{
    if (!Notice) {
        Notice = new TNotice(this);
        Notice->setObjectName(u"Notice"_s);
        PlaceNotice();
    }
    Notice->Tell(text);
}

void TfrmMain::PlaceNotice()
{
    const QRect above = sbBLUE->geometry();
    Notice->setGeometry(above.left(), above.bottom() + 1, above.width(), Label4->y() - above.bottom() - 1);
}

void TfrmMain::TellCopied(const QString &text) { Tell(tr("Copied %1").arg(text)); }

void UpdateColor()
{
    Red = frmMain->sbRED->value();
    Green = frmMain->sbGREEN->value();
    Blue = frmMain->sbBLUE->value();

    frmMain->Label1->setText(ChannelLabel(0, Red));
    frmMain->Label2->setText(ChannelLabel(1, Green));
    frmMain->Label3->setText(ChannelLabel(2, Blue));

    frmMain->pView->SetColor(frmMain->cbText->isChecked() ? QPalette::WindowText : QPalette::Window, CurrentColor());

    frmMain->Edit1->setText(DisplayCode(Red, Green, Blue));
    frmMain->pView->SpeechMayHaveChanged(); // before the focus, which a screen reader hears it with
    frmMain->pView->setFocus();
}
