// The colour as MIME data: what goes out, and what comes back in from which format.
#include "ColorMime.h"

#include <QDrag>
#include <QMimeData>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class TestColorMime : public QObject
{
    Q_OBJECT
private slots:
    void out();
    void drag();
    void in_data();
    void in();
};

void TestColorMime::out()
{
    const std::unique_ptr<QMimeData> data(ColorMimeData(RGB(0x1E, 0x88, 0xE5), u"rgb(30 136 229)"_s));
    QCOMPARE(data->text(), u"rgb(30 136 229)"_s);
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(0x1E, 0x88, 0xE5));
    QCOMPARE(ColorFromMimeData(data.get()), std::optional(RGB(0x1E, 0x88, 0xE5)));
}

// The swatch covers 24 by 24 of the source's own pixels, in the colour dragged.
void TestColorMime::drag()
{
    QWidget source;
    QDrag *drag = ColorDrag(&source, RGB(0x12, 0x34, 0x56), u"#123456"_s);
    QCOMPARE(drag->parent(), &source);
    QCOMPARE(drag->mimeData()->text(), u"#123456"_s);
    QCOMPARE(qvariant_cast<QColor>(drag->mimeData()->colorData()), QColor(0x12, 0x34, 0x56));
    const QPixmap swatch = drag->pixmap();
    QCOMPARE(swatch.deviceIndependentSize(), QSizeF(24, 24));
    QCOMPARE(swatch.devicePixelRatio(), source.devicePixelRatioF());
    const QImage image = swatch.toImage();
    QCOMPARE(image.pixelColor(0, 0), QColor(0x12, 0x34, 0x56));
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0x12, 0x34, 0x56));
}

void TestColorMime::in_data()
{
    QTest::addColumn<QVariant>("colorData"); // as Qt's colour type, when set
    QTest::addColumn<QString>("format");     // of the text, when there is one
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("read"); // 0xBBGGRR, or -1 for nothing

    const QVariant skyBlue = QColor(166, 202, 240);
    const QString utf8 = u"text/plain;charset=utf-8"_s, plain = u"text/plain"_s;
    QTest::newRow("Qt colour type") << skyBlue << QString() << QString() << 0xF0CAA6;
    QTest::newRow("Qt colour before text") << skyBlue << plain << u"#010203"_s << 0xF0CAA6;
    QTest::newRow("invalid Qt colour, text not read") << QVariant(QColor()) << plain << u"#010203"_s << -1;
    QTest::newRow("alpha dropped") << QVariant(QColor(1, 2, 3, 4)) << QString() << QString() << 0x030201;
    QTest::newRow("UTF-8 text") << QVariant() << utf8 << u"--caf\u00E9: rgb(10 20 30)"_s << 0x1E140A;
    QTest::newRow("plain text") << QVariant() << plain << u"0a141e"_s << 0x1E140A;
    QTest::newRow("text that is no colour") << QVariant() << plain << u"transparent"_s << -1;
    QTest::newRow("another format") << QVariant() << u"image/png"_s << u"#010203"_s << -1;
    QTest::newRow("nothing") << QVariant() << QString() << QString() << -1;
}

void TestColorMime::in()
{
    QFETCH(QVariant, colorData);
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(int, read);

    QMimeData data;
    if (colorData.isValid())
        data.setColorData(colorData);
    if (!format.isEmpty())
        data.setData(format, text.toUtf8());
    const std::optional<TColor> expected = read < 0 ? std::nullopt : std::optional(TColor(read));
    QCOMPARE(ColorFromMimeData(&data), expected);
    if (!colorData.isValid() && format.isEmpty()) // an empty clipboard gives no data at all
        QCOMPARE(ColorFromMimeData(nullptr), expected);
}

QTEST_MAIN(TestColorMime)
#include "tst_colormime.moc"
