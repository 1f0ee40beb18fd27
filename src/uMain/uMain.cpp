#include "uMain.h"

#include "ColorFormats.h"
#include "ColorRef.h"
#include "ColorRules.h"
#include "Dialogs.h"
#include "TEdit.h"
#include "TImage.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QIconEngine>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

TfrmMain *frmMain = nullptr;
int Red = 0;
int Green = 0;
int Blue = 0;
const char MakerHomePage[] = "https://korvane.example/tintrex/";

namespace {

const QString InvalidCodeMessage = u"Неверный код цвета!"_s;

// Free fonts with the metrics of the ones the layout was drawn with.
const QStringList DefaultFontFamilies = {u"Liberation Sans"_s, u"DejaVu Sans"_s};
const QStringList ArialFamilies = {u"Liberation Sans"_s, u"Arial"_s, u"DejaVu Sans"_s};

constexpr int LayoutDefaultFontPixels = 11; // 8 pt at 96 dpi
constexpr QColor SkyBlue(166, 202, 240);

QFont LayoutFont(const QStringList &families, int pixels, bool bold = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The layout grows with the default font's text height: 8 pt rounded to
// whole pixels at this screen's resolution, against 11 px at 96 dpi.
double LayoutScale(int logicalDpi)
{
    const int pixels = qRound(8.0 * logicalDpi / 72.0);
    if (pixels == LayoutDefaultFontPixels)
        return 1.0; // the layout's own resolution: no need to measure
    return QFontMetricsF(LayoutFont(DefaultFontFamilies, pixels)).height()
           / QFontMetricsF(LayoutFont(DefaultFontFamilies, LayoutDefaultFontPixels)).height();
}

void SetColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// Read as PNG and nothing else: left to guess, Qt would load every image
// format plugin first, which costs start-up time and shows nothing more.
QPixmap ResourcePng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Each size is read when asked for and not kept: the window system copies every size
// once, and Qt's own engine would hold all six, a third of a megabyte, for good.
class ApplicationIconEngine final : public QIconEngine
{
public:
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (int side : Sides)
            sizes.append({side, side});
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        const int side = std::min({size.width(), size.height(), Sides.back()});
        return {side, side};
    }

    // The drawing for the size, else the next larger one made smaller.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize shown = actualSize(size, mode, state);
        const auto drawn = std::lower_bound(Sides.begin(), Sides.end() - 1, shown.width());
        QPixmap pixmap = ResourcePng(u":/icons/%1x%1/tintrex.png"_s.arg(*drawn));
        if (pixmap.size() == shown)
            return pixmap;
        return pixmap.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    // In the device pixels the rectangle covers, as an enlarged small size would show steps.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QIconEngine *clone() const override { return new ApplicationIconEngine; }

private:
    static constexpr std::array Sides = {16, 32, 48, 64, 128, 256};
};

QIcon ApplicationIcon() { return QIcon(new ApplicationIconEngine); }

// The logo for a square of logicalSize, made of the device pixels it covers: the drawing
// for that size (32, 64 or 96 px), else the next larger one made smaller, as an enlarged
// one would show its pixels as steps. Its own background, the colour of its bottom-left
// pixel, is left undrawn.
QPixmap LogoPixmap(int logicalSize, double devicePixelRatio)
{
    const int deviceSize = qRound(logicalSize * devicePixelRatio);
    const int drawn = std::clamp((deviceSize + 31) / 32, 1, 3);
    QPixmap logo = ResourcePng(drawn == 1 ? u":/logo.png"_s : u":/logo@%1x.png"_s.arg(drawn));
    const QColor background = logo.toImage().pixelColor(0, logo.height() - 1);
    logo.setMask(logo.createMaskFromColor(background, Qt::MaskInColor));
    if (logo.width() != deviceSize) // masked first, so the smoothed edge blends into the window
        logo = logo.scaled(deviceSize, deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(double(deviceSize) / logicalSize);
    return logo;
}

// The colour as other programs take it: a text of it, and Qt's colour type.
// The clipboard or the drag that it is handed to owns it.
QMimeData *ColorMimeData(TColor color, const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setColorData(ToQColor(color));
    return data;
}

// ... with the code as its text.
QMimeData *ColorMimeData(TColor color, bool withHash)
{
    const QString code = DisplayCode(RedOf(color), GreenOf(color), BlueOf(color));
    return ColorMimeData(color, withHash ? code : code.sliced(1));
}

// A colour of Qt's colour type first, else text read as a pasted code. Another
// program's clipboard is asked for its formats once, then for one of them: each
// question to an owner that never answers costs one of Qt's 5 s waits, and Qt
// asks such an owner for the format list again every time it is consulted.
std::optional<TColor> ColorFromMimeData(const QMimeData *data)
{
    if (!data)
        return std::nullopt;
    const QStringList formats = data->formats();
    if (formats.contains(u"application/x-color"_s)) {
        const auto color = qvariant_cast<QColor>(data->colorData());
        return color.isValid() ? std::optional(FromQColor(color)) : std::nullopt;
    }
    // Qt's text() asks for UTF-8 text and, when none comes, once more for plain text.
    const QString utf8Text = u"text/plain;charset=utf-8"_s;
    if (formats.contains(utf8Text))
        return ReadPastedCode(QString::fromUtf8(data->data(utf8Text)));
    if (formats.contains(u"text/plain"_s))
        return ReadPastedCode(data->text());
    return std::nullopt;
}

// Screen readers announce a top-level window, and its title, only when it says it is one;
// a plain widget would report itself as a filler.
QAccessibleInterface *AccessibleMainWindow(const QString &className, QObject *object)
{
    auto *window = qobject_cast<TfrmMain *>(object);
    return window && className == "TfrmMain"_L1 ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// Qt's horizontal scroll bars step backwards on Left and Right (Left raises); Up, Down,
// Page Up and Page Down already step as wanted. Gives the step those two keys should take.
std::optional<QAbstractSlider::SliderAction> ChannelArrowStep(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Left:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
        return QAbstractSlider::SliderSingleStepAdd;
    default:
        return std::nullopt;
    }
}

// What a screen reader says of the preview: the colours it shows and their contrast.
QString DescribePreview(const QLabel *view, bool textColoured)
{
    const QPalette &shown = view->palette();
    return PreviewDescription(FromQColor(shown.color(QPalette::WindowText)), FromQColor(shown.color(QPalette::Window)),
                              textColoured);
}

// The channels as the last refresh read them, packed.
TColor CurrentColor()
{
    return RGB(std::uint8_t(Red), std::uint8_t(Green), std::uint8_t(Blue));
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      pView(new QLabel(u"Text"_s, this)),
      sbRED(new QScrollBar(Qt::Horizontal, this)),
      sbGREEN(new QScrollBar(Qt::Horizontal, this)),
      sbBLUE(new QScrollBar(Qt::Horizontal, this)),
      Label1(new QLabel(u"RED: 0"_s, this)),
      Label2(new QLabel(u"GREEN: 0"_s, this)),
      Label3(new QLabel(u"BLUE: 0"_s, this)),
      Edit1(new TEdit(u"#000000"_s, this)),
      cbText(new QCheckBox(u"Text"_s, this)),
      Image1(new TImage(this)),
      cmdC2H(new QPushButton(u"Color -> HTML"_s, this)),
      cmdH2C(new QPushButton(u"HTML -> Color"_s, this)),
      Label4(new QLabel(u"Tintrex 2.0"_s, this)),
      Label5(new QLabel(u"Korvane Inc."_s, this))
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleMainWindow), true);
    Q_UNUSED(factoryInstalled);
    const double scale = LayoutScale(logicalDpiY());
    const auto scaled = [scale](int layoutUnits) { return qRound(layoutUnits * scale); };

    setObjectName(u"frmMain"_s);
    setWindowTitle(u"Tintrex v2.0"_s);
    setFixedSize(scaled(381), scaled(192));
    move(257, 169);
    setAutoFillBackground(true);
    SetColor(this, QPalette::Window, SkyBlue);
    setFont(LayoutFont(DefaultFontFamilies, scaled(LayoutDefaultFontPixels)));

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

    pView->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pView->setAlignment(Qt::AlignCenter);
    pView->setFont(LayoutFont(ArialFamilies, scaled(21), true));
    pView->setAutoFillBackground(true);
    SetColor(pView, QPalette::Window, Qt::black);
    SetColor(pView, QPalette::WindowText, Qt::white);

    const struct
    {
        QLabel *label;
        QColor color;
    } channelLabels[] = {
        {Label1, QColor(128, 0, 0)},
        {Label2, QColor(0, 128, 0)},
        {Label3, QColor(0, 0, 128)},
    };
    for (const auto &[label, color] : channelLabels) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont bold = font();
        bold.setBold(true);
        label->setFont(bold);
        SetColor(label, QPalette::WindowText, color);
    }

    for (QScrollBar *bar : {sbRED, sbGREEN, sbBLUE}) {
        bar->setRange(0, 255);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Tab reaches the channels; Qt leaves scroll bars out of the focus chain by default.
        bar->setFocusPolicy(Qt::StrongFocus);
    }

    Edit1->setReadOnly(true);
    Edit1->setFont(LayoutFont(ArialFamilies, scaled(19)));

    // Enter presses a focused button too, not only Space.
    cmdC2H->setAutoDefault(true);
    cmdH2C->setAutoDefault(true);

    Label4->adjustSize();
    Label5->adjustSize();

    ShowLogo();
    Image1->adjustSize();
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(u"Korvane Inc."_s);

    const struct
    {
        QWidget *control;
        QString name;
        QString description;
    } accessible[] = {
        {pView, u"Preview"_s, DescribePreview(pView, cbText->isChecked())},
        {sbRED, u"Red"_s, u"Red channel, 0 to 255"_s},
        {sbGREEN, u"Green"_s, u"Green channel, 0 to 255"_s},
        {sbBLUE, u"Blue"_s, u"Blue channel, 0 to 255"_s},
        {Edit1, u"HTML code"_s, u"The colour's HTML code, to select and copy"_s},
        {cbText, u"Text"_s, u"Colour the preview's word instead of its background"_s},
        {cmdH2C, u"HTML -> Color"_s, u"Type an HTML code to set the channels"_s},
        {cmdC2H, u"Color -> HTML"_s, u"Pick a colour in the colour dialog"_s},
        {Image1, u"Korvane Inc. web page"_s, u"Opens %1 in the browser"_s.arg(QString::fromLatin1(MakerHomePage))},
    };
    for (const auto &[control, name, description] : accessible) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
    }

    // The preview comes first in the order but only code gives it the focus.
    pView->setFocusPolicy(Qt::NoFocus);
    QWidget *tabOrder[] = {pView, sbRED, sbGREEN, sbBLUE, Edit1, cbText, cmdC2H, cmdH2C};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    pView->setFocus();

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
        connect(bar, &QScrollBar::valueChanged, this, change);
        // A user's action reports before the position moves, and also when it moves nothing.
        connect(bar, &QScrollBar::actionTriggered, this, scroll);
        connect(bar, &QScrollBar::sliderReleased, this, scroll);
        bar->installEventFilter(this);
    }
    connect(Image1, &TImage::clicked, this, &TfrmMain::Image1Click);
    connect(cmdH2C, &QPushButton::clicked, this, &TfrmMain::cmdH2CClick);
    connect(cmdC2H, &QPushButton::clicked, this, &TfrmMain::cmdC2HClick);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &TfrmMain::CopyCode);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this), &QShortcut::activated, this,
            &TfrmMain::CopyCodeWithoutHash);
    connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, &TfrmMain::PasteCode);

    // The menu of written forms, on the preview and on the code field: a right
    // click, or the Menu key or Shift+F10 while the control has the focus.
    for (QWidget *control : {static_cast<QWidget *>(pView), static_cast<QWidget *>(Edit1)}) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [this, control](QPoint at) { ShowFormsMenu(control, at); });
        for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
            auto *shortcut = new QShortcut(keys, control);
            shortcut->setContext(Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    [this, control] { ShowFormsMenu(control, control->rect().center()); });
        }
    }

    setAcceptDrops(true);
    Edit1->setAcceptDrops(false); // a drop on the code field counts as one on the window
    pView->installEventFilter(this);
}

// The icon in all its sizes takes start-up time and nothing in the window needs it
// to be drawn, so it is set just after the first frame: the event posted while
// that frame is painted comes once it is out.
bool TfrmMain::event(QEvent *event)
{
    static const auto SetIconEvent = QEvent::Type(QEvent::registerEventType());
    if (event->type() == QEvent::Paint && !testAttribute(Qt::WA_SetWindowIcon))
        QCoreApplication::postEvent(this, new QEvent(SetIconEvent));
    else if (event->type() == SetIconEvent && !testAttribute(Qt::WA_SetWindowIcon))
        setWindowIcon(ApplicationIcon());
    else if (event->type() == QEvent::Show) // the first time, the window has just been made
        connect(windowHandle(), &QWindow::screenChanged, this, &TfrmMain::ShowLogo, Qt::UniqueConnection);
    return QWidget::event(event);
}

// Drawn for the pixel ratio of the screen the window is on, which can change as it moves.
void TfrmMain::ShowLogo() { Image1->setPixmap(LogoPixmap(Image1->width(), devicePixelRatioF())); }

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
    const std::optional<TColor> color = ReadHtmlCode(*typed);
    if (!color) {
        ShowMessage(this, InvalidCodeMessage);
        return;
    }
    MoveScrollBarsTo(*color);
}

void TfrmMain::cmdC2HClick()
{
    if (!ColorDialog) {
        ColorDialog = TColorDialog::Create(this);
        ColorDialog->setObjectName(u"ColorDialog"_s);
    }
    // The background, not the channels: after moves in text mode the two differ.
    ColorDialog->setCurrentColor(pView->palette().color(QPalette::Window));
    if (!ColorDialog->Execute())
        return;
    MoveScrollBarsTo(FromQColor(ColorDialog->selectedColor()));
}

// Red, then green, then blue; a bar already in place raises nothing.
void TfrmMain::MoveScrollBarsTo(TColor color)
{
    sbRED->setValue(RedOf(color));
    sbGREEN->setValue(GreenOf(color));
    sbBLUE->setValue(BlueOf(color));
}

void TfrmMain::CopyCode()
{
    QApplication::clipboard()->setMimeData(ColorMimeData(CurrentColor(), true));
}

void TfrmMain::CopyCodeWithoutHash()
{
    QApplication::clipboard()->setMimeData(ColorMimeData(CurrentColor(), false));
}

void TfrmMain::ShowFormsMenu(QWidget *control, QPoint at)
{
    if (!FormsMenu) {
        FormsMenu = new QMenu(this);
        FormsMenu->setObjectName(u"FormsMenu"_s);
        for (std::size_t i = 0; i < AllColorForms.size(); ++i) {
            QAction *entry = FormsMenu->addAction(QString());
            connect(entry, &QAction::triggered, this, [entry] {
                QApplication::clipboard()->setMimeData(ColorMimeData(CurrentColor(), entry->text()));
            });
        }
    }
    const TColor color = CurrentColor();
    const Rgb8 channels{std::uint8_t(RedOf(color)), std::uint8_t(GreenOf(color)), std::uint8_t(BlueOf(color))};
    const QList<QAction *> entries = FormsMenu->actions();
    for (std::size_t i = 0; i < AllColorForms.size(); ++i)
        entries[qsizetype(i)]->setText(WriteColor(AllColorForms[i], channels));

    QMenu *menu = FormsMenu;
    if (control == Edit1) { // the field's own entries first, made afresh as the field itself does
        menu = Edit1->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addActions(entries);
    }
    menu->popup(control->mapToGlobal(at));
}

// Like a typed code, a pasted one only moves the scroll bars, all or none.
void TfrmMain::PasteCode()
{
    const std::optional<TColor> color = ColorFromMimeData(QApplication::clipboard()->mimeData());
    if (!color) {
        ShowMessage(this, InvalidCodeMessage);
        return;
    }
    MoveScrollBarsTo(*color);
}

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
    MoveScrollBarsTo(*color);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *bar = qobject_cast<QScrollBar *>(watched); bar && event->type() == QEvent::KeyPress) {
        const auto step = ChannelArrowStep(static_cast<QKeyEvent *>(event));
        if (step)
            bar->triggerAction(*step);
        return step.has_value();
    }
    if (watched != pView)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ToolTip:
        ShowContrast(static_cast<QHelpEvent *>(event)->globalPos());
        return true;
    case QEvent::KeyPress:
        // Keyboard users get the hover tooltip with What's This (Shift+F1).
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::WhatsThis))
            return false;
        ShowContrast(pView->mapToGlobal(pView->rect().center()));
        return true;
    case QEvent::MouseButtonPress:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        const QPoint travel = move->position().toPoint() - move->points().first().pressPosition().toPoint();
        if (!(move->buttons() & Qt::LeftButton) || travel.manhattanLength() < QApplication::startDragDistance())
            return false;
        auto *drag = new QDrag(pView);
        drag->setMimeData(ColorMimeData(CurrentColor(), true));
        const double pixelRatio = pView->devicePixelRatioF();
        QPixmap swatch(QSize(24, 24) * pixelRatio);
        swatch.setDevicePixelRatio(pixelRatio);
        swatch.fill(ToQColor(CurrentColor()));
        drag->setPixmap(swatch);
        drag->exec(Qt::CopyAction);
        return true;
    }
    default:
        return false;
    }
}

// Worked out when asked, from the two colours the preview shows right now.
void TfrmMain::ShowContrast(QPoint globalPos)
{
    const QPalette &palette = pView->palette();
    QToolTip::showText(
        globalPos,
        ContrastText(FromQColor(palette.color(QPalette::WindowText)), FromQColor(palette.color(QPalette::Window))),
        pView);
}

void UpdateColor()
{
    Red = frmMain->sbRED->value();
    Green = frmMain->sbGREEN->value();
    Blue = frmMain->sbBLUE->value();

    frmMain->Label1->setText(u"RED: "_s + DecimalForm(Red));
    frmMain->Label2->setText(u"GREEN: "_s + DecimalForm(Green));
    frmMain->Label3->setText(u"BLUE: "_s + DecimalForm(Blue));

    SetColor(frmMain->pView, frmMain->cbText->isChecked() ? QPalette::WindowText : QPalette::Window,
             ToQColor(CurrentColor()));

    frmMain->Edit1->setText(DisplayCode(Red, Green, Blue));
    frmMain->pView->setAccessibleDescription(DescribePreview(frmMain->pView, frmMain->cbText->isChecked()));
    frmMain->pView->setFocus();
}
