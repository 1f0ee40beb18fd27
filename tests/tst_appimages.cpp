// The application's pictures: the icon in each size asked for, and the logo for a pixel ratio.
#include "AppImages.h"

#include <QBitmap>
#include <QColorSpace>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The drawing's pixels in the format shown. Its colour space is left out: the program's
// pictures are raw pixels, which carry none, and Qt draws them the same either way.
QImage AsShown(const QImage &drawing, const QImage &shown)
{
    QImage pixels = drawing.convertToFormat(shown.format());
    pixels.setColorSpace(shown.colorSpace());
    return pixels;
}

} // namespace

class TestAppImages : public QObject
{
    Q_OBJECT
private slots:
    void applicationIcon();
    void logo_data();
    void logo();
};

// In the sizes window systems show a window's icon at, each read once.
void TestAppImages::applicationIcon()
{
    const QIcon icon = ApplicationIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
    for (const QSize &size : icon.availableSizes()) {
        const QImage shown = icon.pixmap(size, 1.0).toImage();
        const QImage drawn(u":/icons/%1x%1/tintrex.png"_s.arg(size.width()));
        QCOMPARE(shown, AsShown(drawn, shown));
        // Asked again, as each new menu and dialog asks, it gives the same pixmap.
        QCOMPARE(icon.pixmap(size, 1.0).cacheKey(), icon.pixmap(size, 1.0).cacheKey());
    }
    // Between the drawn sizes, the next larger drawing made smaller; none is made larger.
    const QImage between = icon.pixmap(QSize(24, 24), 1.0).toImage();
    QCOMPARE(between,
             AsShown(QPixmap(u":/icons/32x32/tintrex.png"_s).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage(),
                     between));
    QCOMPARE(icon.actualSize(QSize(512, 512)), QSize(48, 48));
}

void TestAppImages::logo_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("drawing"); // the one it is made from
    QTest::newRow("1x") << 1.0 << u":/logo.png"_s;
    QTest::newRow("1.5x, the 2x made smaller") << 1.5 << u":/logo@2x.png"_s;
    QTest::newRow("2x") << 2.0 << u":/logo@2x.png"_s;
    QTest::newRow("3x") << 3.0 << u":/logo@3x.png"_s;
    QTest::newRow("4x, the 3x made larger") << 4.0 << u":/logo@3x.png"_s;
}

// Of the device pixels it covers, from the drawing for them, its background left undrawn.
void TestAppImages::logo()
{
    QFETCH(double, ratio);
    QFETCH(QString, drawing);
    const QPixmap logo = LogoPixmap(32, ratio);
    const int device = qRound(32 * ratio);
    QCOMPARE(logo.size(), QSize(device, device));
    QCOMPARE(logo.devicePixelRatio(), ratio);

    const QImage source(drawing);
    const QColor background = source.pixelColor(0, source.height() - 1);
    const QImage mask = logo.mask().toImage();
    QVERIFY(!mask.isNull());
    QCOMPARE(mask.pixelColor(0, device - 1), QColor(Qt::white)); // undrawn
    // The middle of the logo is drawn, and from that drawing.
    const QImage shown = logo.toImage();
    const QImage expected = source.scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPoint middle(device / 2, device / 2);
    QCOMPARE(mask.pixelColor(middle), QColor(Qt::black));
    QVERIFY(shown.pixelColor(middle) != background);
    if (source.width() == device)
        QCOMPARE(shown.pixelColor(middle), expected.pixelColor(middle));
}

QTEST_MAIN(TestAppImages)
#include "tst_appimages.moc"
