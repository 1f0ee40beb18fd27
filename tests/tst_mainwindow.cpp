#include "MainWindowFixture.h"
#include "UserInput.h"
#include "ColorMime.h"
#include "Contrast.h"
#include "TImage.h"

#include <dlfcn.h>

#include <atomic>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorSpace>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>
#include <QUrl>
#include <QWindow>
#include <private/qfont_p.h>

using namespace Qt::StringLiterals;

namespace {
std::atomic<int> PowCalls = 0;
} // namespace

// Counts the calls into libm's pow(), which this program makes only for a contrast.
extern "C" double pow(double base, double exponent)
{
    ++PowCalls;
    static const auto real = reinterpret_cast<double (*)(double, double)>(dlsym(RTLD_NEXT, "pow"));
    return real(base, exponent);
}

namespace {

const QColor SkyBlue(166, 202, 240);

// The address the logo asked the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

enum class Move { ByCode, ByAction, ByKeyboard, ByArrowClick, ByPageClick, ByThumbDrag };

// Moves the bar as a user (or a command) would; returns the position it should reach.
int MoveBar(QScrollBar *bar, Move how)
{
    switch (how) {
    case Move::ByCode:
        bar->setValue(200);
        return 200;
    case Move::ByAction:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return 255;
    case Move::ByKeyboard:
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_End);
        return 255;
    case Move::ByArrowClick:
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddLine).center());
        return 1;
    case Move::ByPageClick:
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
        return 1;
    case Move::ByThumbDrag: {
        const QRect groove = ScrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        const QPoint thumb = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
        QTest::mouseMove(bar, QPoint(groove.right() + 20, thumb.y()));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(groove.right() + 20, thumb.y()));
        return 255;
    }
    }
    return -1;
}

// A logo drawing as it looks on the window, brought to a size in device pixels.
QImage LogoOnWindow(const QString &drawing, int size, Qt::TransformationMode mode)
{
    QImage image = QImage(drawing).convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == background)
                image.setPixelColor(x, y, SkyBlue);
    return image.scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

// The largest difference of one channel between two pictures of the same size.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            largest = std::max({largest, qAbs(p.red() - q.red()), qAbs(p.green() - q.green()),
                                qAbs(p.blue() - q.blue())});
        }
    }
    return largest;
}

const QString HexDigits = u"0123456789ABCDEF"_s;

// The widest of all 16,777,216 codes in the font. Kerning makes a digit's
// width depend on the one before it ("11" is narrower than two "1"), so the
// widest code is found pair by pair: for each length, the widest code ending
// in each digit grows from the widest ones one shorter.
QString WidestCode(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const auto after = [&metrics](QChar previous, QChar digit) {
        return metrics.horizontalAdvance(QString(previous) + digit) - metrics.horizontalAdvance(previous);
    };
    QStringList widest;
    QList<qreal> widths;
    for (QChar digit : HexDigits) {
        widest << u"#"_s + digit;
        widths << metrics.horizontalAdvance(widest.last());
    }
    for (int length = 2; length <= 6; ++length) {
        QStringList longer(16);
        QList<qreal> longerWidths(16, -1);
        for (int d = 0; d < 16; ++d)
            for (int p = 0; p < 16; ++p) {
                const qreal width = widths[p] + after(HexDigits[p], HexDigits[d]);
                if (width > longerWidths[d]) {
                    longerWidths[d] = width;
                    longer[d] = widest[p] + HexDigits[d];
                }
            }
        widest = longer;
        widths = longerWidths;
    }
    return widest[std::max_element(widths.cbegin(), widths.cend()) - widths.cbegin()];
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// What lies inside the lines of a painted border, found as the rows and
// columns that are dark nearly all along.
QRect InsideBorder(const QImage &image)
{
    const auto line = [&image](bool column, int at) {
        const int length = column ? image.height() : image.width();
        int dark = 0;
        for (int i = 0; i < length; ++i)
            dark += Dark(column ? image.pixel(at, i) : image.pixel(i, at));
        return dark * 10 >= length * 9;
    };
    // Skips what lies outside the line, then the line itself.
    const auto inner = [&line](bool column, int from, int step) {
        int at = from;
        while (!line(column, at))
            at += step;
        while (line(column, at))
            at += step;
        return at;
    };
    const QPoint topLeft(inner(true, 0, 1), inner(false, 0, 1));
    const QPoint bottomRight(inner(true, image.width() - 1, -1), inner(false, image.height() - 1, -1));
    return {topLeft, bottomRight};
}

// The first and last pixel column with dark ink inside the area; -1 where there is none.
std::pair<int, int> InkColumns(const QImage &image, const QRect &area)
{
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (Dark(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

class TestMainWindow : public MainWindowFixture
{
    Q_OBJECT
private slots:
    void opensAtBlack();
    void windowFrame();
    void geometry_data();
    void geometry();
    void fonts();
    void noEngineForTheApplicationsFont();
    void moveChannel_data();
    void moveChannel();
    void dragPaintsEachControlOncePerFrame();
    void scrollActionThatMovesNothing_data();
    void scrollActionThatMovesNothing();
    void channelKeys_data();
    void channelKeys();
    void textModeColoursTheWord();
    void tabOrder();
    void codeFieldIsReadOnlyButCopyable();
    void logoOpensMakersPage();
    void rendering();
    void logoDrawnForItsSize();
    void logoFollowsTheScreen();
    void widestCodeShowsWhole();
    void accessibility_data();
    void accessibility();
    void accessibleUse();
    void previewSpeech_data();
    void previewSpeech();
    void previewSpeaksOfTheMoveUnderWay();
    void noContrastWithoutAListener();
    void previewKeysMoveTheLastChannel_data();
    void previewKeysMoveTheLastChannel();
    void accessibleWindowAndLink();
    void codeFieldRefusesAccessibleEdits();
    void contrastByKeyboard_data();
    void contrastByKeyboard();
    void focusSeenAtAGlance_data();
    void focusSeenAtAGlance();

private:
    // The layout grows with the screen's text size; the client area's width tells by how much.
    double scale() const { return window->width() / 381.0; }
    int Scaled(int units) const { return qRound(units * scale()); }
    QPoint Scaled(QPoint p) const { return {Scaled(p.x()), Scaled(p.y())}; }
    QSize Scaled(QSize s) const { return {Scaled(s.width()), Scaled(s.height())}; }
    QRect Scaled(QRect r) const { return {Scaled(r.topLeft()), Scaled(r.size())}; }
    void verifyLogoDrawnForItsSize();
};

void TestMainWindow::opensAtBlack()
{
    QCOMPARE(window->windowTitle(), u"Tintrex v2.0"_s);
    QCOMPARE(window->pView->text(), u"Text"_s);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(Qt::white));
    for (QScrollBar *b : {window->sbRED, window->sbGREEN, window->sbBLUE}) {
        QCOMPARE(b->value(), 0);
        QCOMPARE(std::tuple(b->minimum(), b->maximum(), b->singleStep(), b->pageStep()), std::tuple(0, 255, 1, 1));
    }
    QVERIFY(!window->cbText->isChecked());
    QVERIFY(window->Edit1->isReadOnly());
    verifyRefreshed(0, 0, 0);
}

void TestMainWindow::windowFrame()
{
    if (window->logicalDpiY() == 96)
        QCOMPARE(window->size(), QSize(381, 192));
    else // the text height grows a little unevenly with the resolution
        QVERIFY2(qAbs(scale() - window->logicalDpiY() / 96.0) < 0.15, qPrintable(QString::number(scale())));
    QCOMPARE(window->height(), Scaled(192));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(window->frameGeometry().topLeft(), QPoint(257, 169));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QCOMPARE(window->palette().color(QPalette::Window), SkyBlue);
    // Set once the first frame is drawn; its pictures are tst_appimages'.
    QTRY_COMPARE(window->windowIcon().availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
}

void TestMainWindow::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("pView") << u"pView"_s << QRect(8, 8, 97, 73);
    QTest::newRow("Label1") << u"Label1"_s << QRect(120, 8, 249, 13);
    QTest::newRow("sbRED") << u"sbRED"_s << QRect(120, 24, 249, 17);
    QTest::newRow("Label2") << u"Label2"_s << QRect(120, 56, 249, 13);
    QTest::newRow("sbGREEN") << u"sbGREEN"_s << QRect(120, 72, 249, 17);
    QTest::newRow("Label3") << u"Label3"_s << QRect(120, 104, 249, 13);
    QTest::newRow("sbBLUE") << u"sbBLUE"_s << QRect(120, 120, 249, 17);
    QTest::newRow("Edit1") << u"Edit1"_s << QRect(8, 88, 97, 28);
    QTest::newRow("cmdH2C") << u"cmdH2C"_s << QRect(8, 128, 97, 17);
    QTest::newRow("cmdC2H") << u"cmdC2H"_s << QRect(8, 144, 97, 17);
    QTest::newRow("cbText") << u"cbText"_s << QRect(16, 168, 49, 17);
    QTest::newRow("Image1") << u"Image1"_s << QRect(336, 152, 32, 32);
    // The credit lines size themselves to their text; only where they start is fixed.
    QTest::newRow("Label4") << u"Label4"_s << QRect(240, 152, 0, 0);
    QTest::newRow("Label5") << u"Label5"_s << QRect(240, 168, 0, 0);
}

void TestMainWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    if (rect.isEmpty()) {
        QCOMPARE(control->pos(), Scaled(rect.topLeft()));
        QCOMPARE(control->size(), control->sizeHint());
    } else {
        QCOMPARE(control->geometry(), Scaled(rect));
    }
    QVERIFY2(window->rect().contains(control->geometry()), "outside the client area");

    // Nothing clipped: the text fits the control at every scale.
    QString text;
    int indicator = 0;
    if (auto *label = qobject_cast<QLabel *>(control))
        text = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        text = button->text();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        text = edit->text();
    if (auto *box = qobject_cast<QCheckBox *>(control))
        indicator = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box);
    const QFontMetrics metrics(control->font());
    QVERIFY2(metrics.horizontalAdvance(text) + indicator <= control->width(), qPrintable(text));
    QVERIFY2(metrics.height() <= control->height(), qPrintable(text));
}

void TestMainWindow::fonts()
{
    const struct
    {
        QWidget *control;
        int pixels;
        bool bold;
    } expected[] = {
        {window.get(), 11, false}, {window->pView, 21, true}, {window->Edit1, 19, false},
        {window->Label1, 11, true}, {window->Label4, 11, false},
    };
    for (const auto &[control, pixels, bold] : expected) {
        const QFontInfo info(control->font());
        QCOMPARE(control->font().pixelSize(), qRound(pixels * scale()));
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.family(), u"Liberation Sans"_s); // installed by the set-up; otherwise the looks drift
    }
    QCOMPARE(window->Label1->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(window->Label2->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    QCOMPARE(window->Label3->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// Building, drawing and activating the window sets up no engine for the application's font, which
// it never draws with: a line edit lays out its first line in that, and so does the text control
// that a label makes when it first has the focus, and so would a control made before the window
// had its own font.
void TestMainWindow::noEngineForTheApplicationsFont()
{
    const QFont before = QApplication::font();
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    QFont unused(u"DejaVu Sans"_s);
    unused.setPixelSize(37); // asked for by no other window, so an engine for it is this one's
    QGuiApplication::setFont(unused);
    // The menus' own, which is readied once the window is drawn.
    QApplication::setFont(QFont(u"DejaVu Sans"_s, 7), "QMenu");
    {
        TfrmMain built;
        built.show();
        built.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&built));
        QTRY_VERIFY(built.pView->hasFocus());
        built.grab();
    }
    QCOMPARE(QApplication::font(), unused);
    const QFontEngineData *engines = QFontPrivate::get(QApplication::font())->engineData;
    QVERIFY(!engines || !engines->engines[QChar::Script_Common]);
}

void TestMainWindow::moveChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<Move>("how");
    const char *channels[] = {"sbRED", "sbGREEN", "sbBLUE"};
    const std::pair<Move, const char *> moves[] = {
        {Move::ByCode, "by code"},           {Move::ByAction, "by action"},
        {Move::ByKeyboard, "by End key"},    {Move::ByArrowClick, "by arrow click"},
        {Move::ByPageClick, "by page click"}, {Move::ByThumbDrag, "by thumb drag"},
    };
    for (int channel = 0; channel < 3; ++channel)
        for (const auto &[how, what] : moves)
            QTest::addRow("%s %s", channels[channel], what) << channel << how;
}

void TestMainWindow::moveChannel()
{
    QFETCH(int, channel);
    QFETCH(Move, how);
    QScrollBar *bars[] = {window->sbRED, window->sbGREEN, window->sbBLUE};
    const int value = MoveBar(bars[channel], how);
    QCOMPARE(bars[channel]->value(), value);

    int expected[3] = {0, 0, 0};
    expected[channel] = value;
    verifyRefreshed(expected[0], expected[1], expected[2]);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(expected[0], expected[1], expected[2]));
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(Qt::white));
}

// Moves come faster than frames in a drag: those between two frames are all drawn in the
// next, each control they change once, and nothing they leave alone.
void TestMainWindow::dragPaintsEachControlOncePerFrame()
{
    struct PaintCounter : QObject
    {
        QHash<QObject *, int> paints;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints[watched];
            return false;
        }
    } counter;
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls)
        control->installEventFilter(&counter);
    QScrollBar *red = window->sbRED;
    const QRect groove = ScrollBarPart(red, QStyle::SC_ScrollBarGroove);
    const QPoint thumb = ScrollBarPart(red, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(red, Qt::LeftButton, {}, thumb);
    QTRY_VERIFY(counter.paints.value(red) > 0); // the press's own frame
    counter.paints.clear();

    for (int x = thumb.x() + 10; x <= groove.center().x(); x += 10)
        QTest::mouseMove(red, QPoint(x, thumb.y()));
    QVERIFY(red->value() > 20);
    QTRY_VERIFY(counter.paints.value(red) > 0);
    QCoreApplication::processEvents();

    const QSet<QWidget *> changed = {window->Label1, red, window->pView, window->Edit1};
    for (QWidget *control : controls) {
        if (control->isVisible())
            QVERIFY2(counter.paints.value(control) == (changed.contains(control) ? 1 : 0),
                     qPrintable(u"%1 painted %2 times"_s.arg(control->objectName()).arg(counter.paints.value(control))));
    }
    QTest::mouseRelease(red, Qt::LeftButton, {}, groove.center());
}

void TestMainWindow::scrollActionThatMovesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("step left at the minimum") << 0;
    QTest::newRow("Home key at the minimum") << 1;
    QTest::newRow("thumb pressed and released in place") << 2;
}

// The refresh still runs, reads all three bars and takes the focus off the scroll bar.
void TestMainWindow::scrollActionThatMovesNothing()
{
    QFETCH(int, kind);
    {
        const QSignalBlocker quiet(window->sbGREEN);
        window->sbGREEN->setValue(77);
    }
    QScrollBar *red = window->sbRED;
    red->setFocus();
    QCOMPARE(QApplication::focusWidget(), red);
    switch (kind) {
    case 0:
        red->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case 1:
        QTest::keyClick(red, Qt::Key_Home);
        break;
    case 2: {
        const QPoint thumb = ScrollBarPart(red, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(red, Qt::LeftButton, {}, thumb);
        QTest::mouseRelease(red, Qt::LeftButton, {}, thumb);
        break;
    }
    }
    QCOMPARE(red->value(), 0);
    verifyRefreshed(0, 77, 0);
}

void TestMainWindow::channelKeys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("Right raises") << Qt::Key_Right << 101;
    QTest::newRow("Down raises") << Qt::Key_Down << 101;
    QTest::newRow("Page Down raises") << Qt::Key_PageDown << 101;
    QTest::newRow("Left lowers") << Qt::Key_Left << 99;
    QTest::newRow("Up lowers") << Qt::Key_Up << 99;
    QTest::newRow("Page Up lowers") << Qt::Key_PageUp << 99;
    QTest::newRow("Home to 0") << Qt::Key_Home << 0;
    QTest::newRow("End to 255") << Qt::Key_End << 255;
}

// Each key on each bar, from the middle so that either direction shows.
void TestMainWindow::channelKeys()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, expected);
    QScrollBar *bars[] = {window->sbRED, window->sbGREEN, window->sbBLUE};
    moveBars(100, 100, 100);
    for (int channel = 0; channel < 3; ++channel) {
        bars[channel]->setFocus();
        QTest::keyClick(bars[channel], key);
        int shown[3] = {100, 100, 100};
        shown[channel] = expected;
        verifyRefreshed(shown[0], shown[1], shown[2]);
        bars[channel]->setValue(100);
    }
}

void TestMainWindow::textModeColoursTheWord()
{
    QTest::mouseClick(window->cbText, Qt::LeftButton);
    QVERIFY(window->cbText->isChecked());
    // Ticking alone refreshes nothing.
    QCOMPARE(QApplication::focusWidget(), window->cbText);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(Qt::white));

    window->sbRED->setValue(200);
    verifyRefreshed(200, 0, 0);
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(Qt::black));

    QTest::mouseClick(window->cbText, Qt::LeftButton);
    window->sbGREEN->setValue(50);
    verifyRefreshed(200, 50, 0);
    QCOMPARE(window->pView->palette().color(QPalette::Window), QColor(200, 50, 0));
    QCOMPARE(window->pView->palette().color(QPalette::WindowText), QColor(200, 0, 0));
}

void TestMainWindow::tabOrder()
{
    QCOMPARE(QApplication::focusWidget(), window->pView);
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({u"sbRED"_s, u"sbGREEN"_s, u"sbBLUE"_s, u"Edit1"_s, u"cbText"_s,
                                   u"cmdC2H"_s, u"cmdH2C"_s, u"sbRED"_s}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), window->cmdH2C);
}

void TestMainWindow::codeFieldIsReadOnlyButCopyable()
{
    window->sbBLUE->setValue(200);
    window->sbBLUE->setFocus();
    QTest::keyClick(window->sbBLUE, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window->Edit1);
    QCOMPARE(window->Edit1->selectedText(), u"#0000C8"_s);

    QTest::keyClicks(window->Edit1, u"12"_s);
    QTest::keyClick(window->Edit1, Qt::Key_Backspace);
    QTest::keyClick(window->Edit1, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(window->Edit1->text(), u"#0000C8"_s);

    QApplication::clipboard()->clear();
    QTest::keyClick(window->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window->Edit1, Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::clipboard()->text(), u"#0000C8"_s);
}

void TestMainWindow::logoOpensMakersPage()
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"https"_s, &recorder, "open");
    QTest::mouseClick(window->Image1, Qt::RightButton);
    // Pressed on the logo and let go beside it: no click, as with a button.
    QTest::mousePress(window->Image1, Qt::LeftButton);
    QTest::mouseRelease(window->Image1, Qt::LeftButton, {}, QPoint(window->Image1->width() + 2, 2));
    QTest::mouseClick(window->Image1, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(u"https"_s);

    QCOMPARE(recorder.opened, QList<QUrl>({QUrl(QString::fromLatin1(MakerHomePage))}));
    QCOMPARE(window->Image1->toolTip(), u"Korvane Inc."_s);
    QCOMPARE(window->Image1->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainWindow::rendering()
{
    // Points in layout units, read off the grabbed image in device pixels.
    const auto pixel = [this](const QImage &image, QPoint layoutPoint) {
        return image.pixelColor(Scaled(layoutPoint) * image.devicePixelRatio());
    };
    const QPoint panelCorner(12, 12), logo(336, 152);
    QImage shown = window->grab().toImage();
    QCOMPARE(pixel(shown, panelCorner), QColor(Qt::black));
    QCOMPARE(pixel(shown, {114, 4}), SkyBlue);
    QCOMPARE(pixel(shown, logo + QPoint(0, 31)), SkyBlue); // the logo's background is not drawn
    QCOMPARE(pixel(shown, logo + QPoint(11, 12)), QColor(0xE5, 0x39, 0x35)); // inside its red disc
    const QColor border = window->palette().color(QPalette::WindowText);
    QCOMPARE(pixel(shown, {8, 100}), border);      // the code field's plain left border...
    const QColor base = window->Edit1->palette().color(QPalette::Base);
    QCOMPARE(pixel(shown, {9, 100}), base); // ...one pixel wide
    // ...and as wide on every side at a whole pixel ratio, in device pixels across the middle.
    const QImage field = window->Edit1->grab().toImage();
    const int lineWidth = qRound(field.devicePixelRatio());
    const int right = field.width() - 1, bottom = field.height() - 1;
    const QPoint middle(field.width() / 2, field.height() / 2);
    for (int i = 0; i <= lineWidth; ++i) {
        const QColor expected = i < lineWidth ? border : base;
        const QString at = u"%1 px in"_s.arg(i);
        QVERIFY2(field.pixelColor(i, middle.y()) == expected, qPrintable(u"left, "_s + at));
        QVERIFY2(field.pixelColor(right - i, middle.y()) == expected, qPrintable(u"right, "_s + at));
        QVERIFY2(field.pixelColor(middle.x(), i) == expected, qPrintable(u"top, "_s + at));
        QVERIFY2(field.pixelColor(middle.x(), bottom - i) == expected, qPrintable(u"bottom, "_s + at));
    }

    window->sbRED->setValue(200);
    window->sbBLUE->setValue(30);
    shown = window->grab().toImage();
    QCOMPARE(pixel(shown, panelCorner), QColor(200, 0, 30));
}

// Shown at its exact size where one is drawn, else made smaller from the next larger
// drawing; never the small drawing enlarged, whose pixels would show as steps.
void TestMainWindow::logoDrawnForItsSize() { verifyLogoDrawnForItsSize(); }

// Moved to a screen of another pixel ratio, the window draws the logo for that one.
void TestMainWindow::logoFollowsTheScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        QSKIP("needs a second screen of another pixel ratio");
    for (QScreen *screen : {screens[1], screens[0]}) {
        window->windowHandle()->setScreen(screen);
        QCOMPARE(window->Image1->pixmap().devicePixelRatio(), screen->devicePixelRatio());
        verifyLogoDrawnForItsSize();
        if (QTest::currentTestFailed())
            return;
    }
}

void TestMainWindow::verifyLogoDrawnForItsSize()
{
    const QImage shown = window->grab(window->Image1->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const int size = shown.width();
    QString drawing;
    for (const QString &candidate : {u":/logo.png"_s, u":/logo@2x.png"_s, u":/logo@3x.png"_s}) {
        drawing = candidate;
        if (QImage(candidate).width() >= size)
            break;
    }
    const bool exact = QImage(drawing).width() == size;
    const int tolerance = exact ? 0 : 2; // a smoothed edge rounds a little differently on the window
    const int difference = LargestDifference(shown, LogoOnWindow(drawing, size, Qt::SmoothTransformation));
    QVERIFY2(difference <= tolerance,
             qPrintable(u"%1 px logo differs from %2 by %3"_s.arg(size).arg(drawing).arg(difference)));
    if (size > 32) {
        const int enlarged = LargestDifference(shown, LogoOnWindow(u":/logo.png"_s, size, Qt::FastTransformation));
        QVERIFY2(enlarged > 32, qPrintable(u"%1 px logo looks like the 32 px one enlarged"_s.arg(size)));
    }
}

void TestMainWindow::widestCodeShowsWhole()
{
    QLineEdit *field = window->Edit1;
    const QString widest = WidestCode(field->font());
    const TColor color = *ReadPastedCode(widest);
    moveBars(RedOf(color), GreenOf(color), BlueOf(color));
    QCOMPARE(field->text(), widest);

    // QLineEdit lays the text out 2 px inside its text margins, and scrolls
    // it when that and a pixel for the cursor are not room enough.
    const int room = field->contentsRect().marginsRemoved(field->textMargins()).width() - 2 * 2 - 1;
    const qreal width = QFontMetricsF(field->font()).horizontalAdvance(widest);
    QVERIFY2(qRound(width) <= room, qPrintable(u"%1: %2 px in %3 px"_s.arg(widest).arg(width).arg(room)));

    // All of its ink shows, clear of the painted border: as wide as the code drawn on its own.
    const QImage shown = field->grab().toImage();
    QImage alone(shown.size() * 2, QImage::Format_RGB32);
    alone.setDevicePixelRatio(shown.devicePixelRatio());
    alone.fill(Qt::white);
    {
        QPainter painter(&alone);
        painter.setFont(field->font());
        painter.setPen(Qt::black);
        painter.drawText(QPoint(field->width() / 2, field->height()), widest);
    }
    const QRect inside = InsideBorder(shown);
    const auto [first, last] = InkColumns(shown, inside);
    const auto [aloneFirst, aloneLast] = InkColumns(alone, alone.rect());
    const QString where = u"%1: ink from %2 to %3 inside the border's %4 to %5"_s.arg(widest).arg(first).arg(last)
                              .arg(inside.left()).arg(inside.right());
    QVERIFY2(first > inside.left() && last < inside.right(), qPrintable(where));
    QCOMPARE(last - first, aloneLast - aloneFirst);
}

void TestMainWindow::accessibility_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("preview") << u"pView"_s << QAccessible::Canvas
                             << u"#000000 background = black, #FFFFFF word. Contrast 21:1, AAA, APCA Lc \u2212108"_s;
    QTest::newRow("red") << u"sbRED"_s << QAccessible::ScrollBar << u"Red"_s;
    QTest::newRow("green") << u"sbGREEN"_s << QAccessible::ScrollBar << u"Green"_s;
    QTest::newRow("blue") << u"sbBLUE"_s << QAccessible::ScrollBar << u"Blue"_s;
    QTest::newRow("red value") << u"Label1"_s << QAccessible::StaticText << u"RED: 0"_s;
    QTest::newRow("code") << u"Edit1"_s << QAccessible::EditableText << u"HTML code"_s;
    QTest::newRow("text mode") << u"cbText"_s << QAccessible::CheckBox << u"Text"_s;
    // Spoken as words; "->" is read out as "dash greater".
    QTest::newRow("code command") << u"cmdH2C"_s << QAccessible::Button << u"HTML to Color"_s;
    QTest::newRow("dialog command") << u"cmdC2H"_s << QAccessible::Button << u"Color to HTML"_s;
    QTest::newRow("credit") << u"Label5"_s << QAccessible::StaticText << u"Korvane Inc."_s;
    QTest::newRow("logo") << u"Image1"_s << QAccessible::Link << u"Korvane Inc. web page"_s;
}

void TestMainWindow::accessibility()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(window->findChild<QWidget *>(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// A screen reader reads a channel's value, hears of a change it makes, and can follow the link.
void TestMainWindow::accessibleUse()
{
    QAccessibleInterface *red = QAccessible::queryAccessibleInterface(window->sbRED);
    QAccessibleInterface *preview = QAccessible::queryAccessibleInterface(window->pView);
    red->valueInterface()->setCurrentValue(200);
    QCOMPARE(window->sbRED->value(), 200);
    QCOMPARE(red->valueInterface()->maximumValue().toInt(), 255);
    QCOMPARE(preview->text(QAccessible::Name), u"#C80000 background ≈ firebrick (ΔE 4.4), #FFFFFF word. Contrast 6:1, AA, APCA Lc \u221283"_s);
    QCOMPARE(preview->valueInterface()->currentValue().toUInt(), uint(RGB(200, 0, 0)));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(u"https"_s, &recorder, "open");
    QAccessibleActionInterface *link = QAccessible::queryAccessibleInterface(window->Image1)->actionInterface();
    QVERIFY(link);
    QCOMPARE(link->actionNames(), QStringList(QAccessibleActionInterface::pressAction()));
    link->doAction(QAccessibleActionInterface::pressAction());
    QDesktopServices::unsetUrlHandler(u"https"_s);
    QCOMPARE(recorder.opened, QList<QUrl>({QUrl(QString::fromLatin1(MakerHomePage))}));
}

// What a screen reader hears of the preview: the channel the user moved last with its value,
// the colours and their contrast; worked out when asked.
void TestMainWindow::previewSpeech_data()
{
    QTest::addColumn<QList<int>>("moves"); // pairs: bar (0 red, 1 green, 2 blue), then an action
    QTest::addColumn<int>("code");         // then set by a command (-1: none)
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("heard");
    const int end = QAbstractSlider::SliderToMaximum, step = QAbstractSlider::SliderSingleStepAdd;
    QTest::newRow("at the start") << QList<int>() << -1 << false
                                  << u"#000000 background = black, #FFFFFF word. Contrast 21:1, AAA, APCA Lc \u2212108"_s;
    QTest::newRow("red stepped") << QList<int>{0, step} << -1 << false
                                 << u"Red 1. #010000 background ≈ black (ΔE 4.6), #FFFFFF word. Contrast 20.9:1, AAA, APCA Lc \u2212108"_s;
    QTest::newRow("green to the end, after red") << QList<int>{0, step, 1, end} << -1 << false
                                                 << u"Green 255. #01FF00 background ≈ lime (ΔE 0.0), #FFFFFF word. Contrast 1.3:1, fail, APCA Lc \u221220"_s;
    QTest::newRow("a command after a move") << QList<int>{2, end} << 0x1E88E5 << false
                                            << u"Blue 229. #1E88E5 background ≈ dodgerblue (ΔE 4.2), #FFFFFF word. Contrast 3.6:1, fail, APCA Lc \u221269"_s;
    QTest::newRow("a command alone") << QList<int>() << 0xC80000 << false
                                     << u"#C80000 background ≈ firebrick (ΔE 4.4), #FFFFFF word. Contrast 6:1, AA, APCA Lc \u221283"_s;
    QTest::newRow("text mode") << QList<int>{0, end} << -1 << true
                               << u"Red 255. #FF0000 word = red, #000000 background. Contrast 5.2:1, AA, APCA Lc \u221238"_s;
}

void TestMainWindow::previewSpeech()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, code);
    QFETCH(bool, textMode);
    QFETCH(QString, heard);
    window->cbText->setChecked(textMode);
    QScrollBar *bars[] = {window->sbRED, window->sbGREEN, window->sbBLUE};
    for (qsizetype i = 0; i + 1 < moves.size(); i += 2)
        bars[moves[i]]->triggerAction(QAbstractSlider::SliderAction(moves[i + 1]));
    if (code >= 0) {
        window->sbRED->setValue(code >> 16);
        window->sbGREEN->setValue((code >> 8) & 0xFF);
        window->sbBLUE->setValue(code & 0xFF);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(window->pView)->text(QAccessible::Name), heard);
}

// The refresh that an action runs first, with the old values, hands the focus to the preview,
// and a screen reader asks then what the preview says: already the colour the action makes.
void TestMainWindow::previewSpeaksOfTheMoveUnderWay()
{
    QString heardWithFocus;
    connect(window->sbRED, &QScrollBar::actionTriggered, this, [this, &heardWithFocus] {
        if (QApplication::focusWidget() == window->pView && heardWithFocus.isEmpty())
            heardWithFocus = QAccessible::queryAccessibleInterface(window->pView)->text(QAccessible::Name);
    });
    window->sbRED->setFocus();
    QTest::keyClick(window->sbRED, Qt::Key_End);
    QCOMPARE(window->sbRED->value(), 255);
    QCOMPARE(heardWithFocus, u"Red 255. #FF0000 background = red, #FFFFFF word. Contrast 3.9:1, fail, APCA Lc \u221270"_s);
}

// With no screen reader listening, neither building the window nor a refresh works out a
// contrast: no pow() runs, which the contrast's sRGB curve calls for any channel above 10.
void TestMainWindow::noContrastWithoutAListener()
{
    if (QAccessible::isActive())
        QSKIP("an accessibility client listens here");
    PowCalls = 0;
    {
        TfrmMain built;
        built.show();
        QVERIFY(QTest::qWaitForWindowExposed(&built));
    }
    window->sbRED->setValue(200);
    window->sbGREEN->triggerAction(QAbstractSlider::SliderToMaximum);
    QCOMPARE(PowCalls.load(), 0);
    QAccessible::queryAccessibleInterface(window->pView)->text(QAccessible::Name);
    QVERIFY(PowCalls > 0); // what is asked for is worked out, and counted
}

// While the preview has the focus, a bar's keys move the bar moved last, red before any.
void TestMainWindow::previewKeysMoveTheLastChannel_data()
{
    QTest::addColumn<int>("movedFirst"); // bar stepped by the user first (-1: none)
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QList<int>>("channels");
    QTest::newRow("Right, red before any move") << -1 << QKeyCombination(Qt::Key_Right) << QList<int>{1, 0, 0};
    QTest::newRow("Left at 0 moves nothing") << -1 << QKeyCombination(Qt::Key_Left) << QList<int>{0, 0, 0};
    QTest::newRow("Down after green") << 1 << QKeyCombination(Qt::Key_Down) << QList<int>{0, 2, 0};
    QTest::newRow("Page Up after blue") << 2 << QKeyCombination(Qt::Key_PageUp) << QList<int>{0, 0, 0};
    QTest::newRow("End after green") << 1 << QKeyCombination(Qt::Key_End) << QList<int>{0, 255, 0};
    QTest::newRow("Home after blue") << 2 << QKeyCombination(Qt::Key_Home) << QList<int>{0, 0, 0};
    // With a modifier the keys are someone else's: nothing moves.
    QTest::newRow("Shift+Right") << -1 << (Qt::SHIFT | Qt::Key_Right) << QList<int>{0, 0, 0};
    QTest::newRow("Ctrl+Up after green") << 1 << (Qt::CTRL | Qt::Key_Up) << QList<int>{0, 1, 0};
    QTest::newRow("Alt+End after green") << 1 << (Qt::ALT | Qt::Key_End) << QList<int>{0, 1, 0};
    QTest::newRow("Shift+End after blue") << 2 << (Qt::SHIFT | Qt::Key_End) << QList<int>{0, 0, 1};
    QTest::newRow("Ctrl+Home after red") << 0 << (Qt::CTRL | Qt::Key_Home) << QList<int>{1, 0, 0};
}

void TestMainWindow::previewKeysMoveTheLastChannel()
{
    QFETCH(int, movedFirst);
    QFETCH(QKeyCombination, keys);
    QFETCH(QList<int>, channels);
    QScrollBar *bars[] = {window->sbRED, window->sbGREEN, window->sbBLUE};
    if (movedFirst >= 0) {
        bars[movedFirst]->setFocus();
        QTest::keyClick(bars[movedFirst], Qt::Key_Right);
    }
    QCOMPARE(QApplication::focusWidget(), window->pView);
    QTest::keyClick(window->pView, keys.key(), keys.keyboardModifiers());
    QCOMPARE(QList<int>({window->sbRED->value(), window->sbGREEN->value(), window->sbBLUE->value()}), channels);
    QCOMPARE(QApplication::focusWidget(), window->pView);
}

void TestMainWindow::accessibleWindowAndLink()
{
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window.get());
    QCOMPARE(frame->role(), QAccessible::Window);
    QCOMPARE(frame->text(QAccessible::Name), u"Tintrex v2.0"_s);
    QVERIFY(frame->childCount() > 0);
    QVERIFY(QAccessible::queryAccessibleInterface(window->Image1)
                ->text(QAccessible::Description)
                .contains(QString::fromLatin1(MakerHomePage)));
    QCOMPARE(window->Image1->focusPolicy(), Qt::NoFocus);
}

// Read and select, yes; write, no, whatever a client tries.
void TestMainWindow::codeFieldRefusesAccessibleEdits()
{
    window->sbBLUE->setValue(200);
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(window->Edit1);
    QVERIFY(field->state().readOnly);
    QVERIFY(!field->state().editable);
    QVERIFY(!field->editableTextInterface());
    field->setText(QAccessible::Value, u"#123456"_s);
    field->setText(QAccessible::Name, u"#123456"_s);
    QCOMPARE(window->Edit1->text(), u"#0000C8"_s);
    QCOMPARE(field->text(QAccessible::Value), u"#0000C8"_s);

    QAccessibleTextInterface *text = field->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 7);
    QCOMPARE(text->text(1, 3), u"00"_s);
    text->setSelection(0, 5, 7);
    QCOMPARE(window->Edit1->selectedText(), u"C8"_s);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(5, 7));
    // The characters lie left to right inside the field, where a magnifier would look for them.
    const QRect first = text->characterRect(0), last = text->characterRect(6);
    QVERIFY(QRect(window->Edit1->mapToGlobal(QPoint()), window->Edit1->size()).contains(first.united(last)));
    QVERIFY(first.right() < last.left());
    QCOMPARE(text->offsetAtPoint(last.center()), 6);
}

// Shift+F1 on the focused preview, or on a bar, shows what hovering the preview shows.
void TestMainWindow::contrastByKeyboard_data()
{
    QTest::addColumn<QString>("on");
    QTest::newRow("preview") << u"pView"_s;
    QTest::newRow("a bar") << u"sbGREEN"_s;
}

void TestMainWindow::contrastByKeyboard()
{
    QFETCH(QString, on);
    window->sbBLUE->setValue(0x76);
    auto *control = window->findChild<QWidget *>(on);
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    QTest::keyClick(control, Qt::Key_F1, Qt::ShiftModifier);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"Word #FFFFFF on #000076: 16.6:1, AAA · APCA Lc \u2212105\n#000076 ≈ navy (ΔE 1.9)"_s);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Each focus stop shows its focus as WCAG 2.2's focus appearance asks: pixels that change by at
// least 3:1 from the unfocused control to the focused one, covering at least the area of a
// 2 px perimeter of the control and, across the middle of each side, at least 2 px deep. Pixels
// in the control's own drawing at its pixel ratio; a pixel of the layout is 2 px at 192 dpi.
void TestMainWindow::focusSeenAtAGlance_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("shown"); // the preview's colour
    QTest::newRow("preview at start, black") << u"pView"_s << QColor(0, 0, 0);
    QTest::newRow("preview, mid grey") << u"pView"_s << QColor(0x77, 0x77, 0x77);
    QTest::newRow("preview, white") << u"pView"_s << QColor(255, 255, 255);
    QTest::newRow("red bar") << u"sbRED"_s << QColor(0, 0, 0);
    QTest::newRow("code field") << u"Edit1"_s << QColor(0xCC, 0xCC, 0xCC);
    QTest::newRow("check box") << u"cbText"_s << QColor(0, 0, 0);
    QTest::newRow("dialog button") << u"cmdC2H"_s << QColor(0, 0, 0);
    QTest::newRow("prompt button") << u"cmdH2C"_s << QColor(0, 0, 0);
}

void TestMainWindow::focusSeenAtAGlance()
{
    QFETCH(QString, control);
    QFETCH(QColor, shown);
    auto *focusStop = window->findChild<QWidget *>(control);
    QWidget *elsewhere = focusStop == window->cbText ? static_cast<QWidget *>(window->sbBLUE) : window->cbText;
    if (shown != QColor(0, 0, 0)) {
        moveBars(shown.red(), shown.green(), shown.blue()); // the refresh hands the focus to the preview
        QTRY_COMPARE(QApplication::focusWidget(), window->pView);
    }
    QCOMPARE(QApplication::focusWidget(), window->pView); // at start, and after a refresh
    // With a margin round the control, where a ring outside it would be.
    const int margin = Scaled(3);
    const auto grab = [&] {
        return window->grab(focusStop->geometry().adjusted(-margin, -margin, margin, margin))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    QImage focused, unfocused;
    if (focusStop == window->pView) {
        focused = grab();
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), elsewhere);
        unfocused = grab();
    } else {
        unfocused = grab();
        focusStop->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), focusStop);
        focused = grab();
    }
    QCOMPARE(focused.size(), unfocused.size());

    const double layoutPixel = scale() * focused.devicePixelRatio();
    const auto contrast = [&](int x, int y) {
        const QRgb before = unfocused.pixel(x, y), after = focused.pixel(x, y);
        return ContrastRatio({std::uint8_t(qRed(before)), std::uint8_t(qGreen(before)), std::uint8_t(qBlue(before))},
                             {std::uint8_t(qRed(after)), std::uint8_t(qGreen(after)), std::uint8_t(qBlue(after))});
    };
    const int w = focused.width(), h = focused.height();
    const int controlWidth = qRound(focusStop->width() * focused.devicePixelRatio());
    const int controlHeight = qRound(focusStop->height() * focused.devicePixelRatio());
    int changed = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            changed += contrast(x, y) >= 3.0;
    const int ringDepth = qRound(2 * layoutPixel);
    const int perimeterArea =
        controlWidth * controlHeight - (controlWidth - 2 * ringDepth) * (controlHeight - 2 * ringDepth);
    QVERIFY2(changed >= perimeterArea, qPrintable(u"%1 pixels change by 3:1, a 2 px perimeter is %2"_s.arg(changed).arg(perimeterArea)));

    // From each side, along the middle of the side: the first pixels that change, a few pixels
    // in at most (inside an outline or a bevel), and how deep they go.
    double least = 21;
    const auto verifyDepth = [&](QPoint from, QPoint step, const char16_t *side) {
        QPoint at = from;
        for (int i = 0; i < (6 + 3) * layoutPixel && contrast(at.x(), at.y()) < 3.0; ++i)
            at += step;
        int depth = 0;
        for (; QRect(0, 0, w, h).contains(at) && contrast(at.x(), at.y()) >= 3.0; at += step, ++depth)
            if (depth < ringDepth) // not what the focus changes further in, as a field's selection
                least = std::min(least, contrast(at.x(), at.y()));
        QVERIFY2(depth >= ringDepth, qPrintable(u"from the %1 at (%2, %3): %4 px deep, not %5"_s.arg(QString::fromUtf16(side))
                                                     .arg(from.x()).arg(from.y()).arg(depth).arg(ringDepth)));
    };
    const int left = (w - controlWidth) / 2, top = (h - controlHeight) / 2;
    for (int x = left + controlWidth / 10; x < left + controlWidth - controlWidth / 10; ++x) {
        verifyDepth({x, 0}, {0, 1}, u"top");
        verifyDepth({x, h - 1}, {0, -1}, u"bottom");
    }
    for (int y = top + controlHeight / 10; y < top + controlHeight - controlHeight / 10; ++y) {
        verifyDepth({0, y}, {1, 0}, u"left");
        verifyDepth({w - 1, y}, {-1, 0}, u"right");
    }
    qInfo("%s at %gx: the ring's pixels change by %.2f:1 at least, %d pixels by 3:1 (a 2 px perimeter: %d)",
          qPrintable(control), layoutPixel, least, changed, perimeterArea);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
