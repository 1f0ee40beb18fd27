#include "ColorMime.h"
#include "ColorRef.h"
#include "ColorRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestColorRules : public QObject
{
    Q_OBJECT
private slots:
    void hexPairToByte_data();
    void hexPairToByte();
    void hexPairToByteRejects_data();
    void hexPairToByteRejects();
    void hexPairToByteReadsEveryDisplayedPair();
    void readingCodes_data();
    void readingCodes();
    void contrastText_data();
    void contrastText();
    void previewDescription_data();
    void previewDescription();
    void displayCodeAndPackedColor_data();
    void displayCodeAndPackedColor();
    void decimalForm_data();
    void decimalForm();
    void splitInvertsPacking();
};

void TestColorRules::hexPairToByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("00") << u"00"_s << 0;
    QTest::newRow("0a lower") << u"0a"_s << 10;
    QTest::newRow("0A upper") << u"0A"_s << 10;
    QTest::newRow("aC mixed") << u"aC"_s << 172;
    QTest::newRow("C8") << u"C8"_s << 200;
    QTest::newRow("ff") << u"ff"_s << 255;
    QTest::newRow("only two characters read") << u"1F99"_s << 31;
}

void TestColorRules::hexPairToByte()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(int(HexPairToByte(text)), expected);
}

void TestColorRules::hexPairToByteRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted"); // the character the error must name
    QTest::newRow("first char bad: G0") << u"G0"_s << u"'G'"_s;
    QTest::newRow("second char bad: 1G") << u"1G"_s << u"'G'"_s;
    QTest::newRow("first fails before second: GH") << u"GH"_s << u"'G'"_s;
    QTest::newRow("lower g") << u"0g"_s << u"'g'"_s;
    QTest::newRow("blank then 1") << u" 1"_s << u"' '"_s;
    QTest::newRow("minus sign: -1") << u"-1"_s << u"'-'"_s;
    QTest::newRow("plus sign: +1") << u"+1"_s << u"'+'"_s;
    QTest::newRow("hash: #A") << u"#A"_s << u"'#'"_s;
    QTest::newRow("one character") << u"A"_s << u"''"_s;
    QTest::newRow("empty") << QString() << u"''"_s;
    // Characters that Unicode-aware digit or case rules would take for hex digits.
    QTest::newRow("full-width 5") << u"\uFF15" "0"_s << u"'\uFF15'"_s;
    QTest::newRow("full-width A") << u"\uFF21" "0"_s << u"'\uFF21'"_s;
    QTest::newRow("full-width a") << u"0\uFF41"_s << u"'\uFF41'"_s;
    QTest::newRow("Arabic-Indic 1") << u"\u0661" "0"_s << u"'\u0661'"_s;
    QTest::newRow("superscript 2") << u"\u00B2" "0"_s << u"'\u00B2'"_s;
    QTest::newRow("Cyrillic es (looks like C)") << u"\u0421" "8"_s << u"'\u0421'"_s;
}

void TestColorRules::hexPairToByteRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    try {
        const int value = HexPairToByte(text);
        QFAIL(qPrintable(u"accepted as %1"_s.arg(value)));
    } catch (const EConvertError &error) {
        const QString message = QString::fromStdString(error.what());
        QVERIFY2(message.contains(quoted), qPrintable(message));
    }
}

// Every code the window can show must read back, in either case.
void TestColorRules::hexPairToByteReadsEveryDisplayedPair()
{
    for (int value = 0; value <= 255; ++value) {
        const QString pair = DisplayCode(value, 0, 0).mid(1, 2);
        QCOMPARE(int(HexPairToByte(pair)), value);
        QCOMPARE(int(HexPairToByte(pair.toLower())), value);
    }
}

// The same text read as typed into the prompt and as pasted or dropped; -1: refused.
void TestColorRules::readingCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("pasted");
    QTest::newRow("lower case") << u"acac96"_s << 0x96ACAC << 0x96ACAC;
    QTest::newRow("upper case") << u"ACAC96"_s << 0x96ACAC << 0x96ACAC;
    QTest::newRow("black") << u"000000"_s << 0 << 0;
    QTest::newRow("empty") << QString() << -1 << -1;
    QTest::newRow("five digits") << u"ACAC9"_s << -1 << -1;
    QTest::newRow("seven with #") << u"#ACAC96"_s << -1 << 0x96ACAC;
    QTest::newRow("mixed case with #") << u"#AcAc96"_s << -1 << 0x96ACAC;
    QTest::newRow("white space around") << u" \t#a6caf0\n "_s << -1 << 0xF0CAA6;
    QTest::newRow("bad first pair") << u"ZZ3456"_s << -1 << -1;
    QTest::newRow("bad second pair") << u"12ZZ56"_s << -1 << -1;
    QTest::newRow("bad last digit") << u"12345G"_s << -1 << -1;
    QTest::newRow("six with #") << u"#ACAC9"_s << -1 << -1;
    QTest::newRow("bad digit in the last pair, with #") << u"#ACACG6"_s << -1 << -1;
    QTest::newRow("two #") << u"##ACAC96"_s << -1 << -1;
    QTest::newRow("# inside") << u"ACA#C96"_s << -1 << -1;
    QTest::newRow("space inside") << u"ACA C96"_s << -1 << -1;
    QTest::newRow("full-width with #") << u"#\uFF21\uFF23\uFF21\uFF23\uFF19\uFF16"_s << -1 << -1;
}

void TestColorRules::readingCodes()
{
    QFETCH(QString, text);
    QFETCH(int, typed);
    QFETCH(int, pasted);
    const auto packed = [](std::optional<TColor> color) { return color ? int(*color) : -1; };
    QCOMPARE(packed(ReadHtmlCode(text)), typed);
    QCOMPARE(packed(ReadPastedCode(text)), pasted);
}

// The tooltip: the pair, both measures, and the coloured part's name.
void TestColorRules::contrastText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("textColoured");
    QTest::addColumn<QString>("shown");
    QTest::newRow("background coloured")
        << u"FFFFFF"_s << u"1E88E5"_s << false
        << u"Word #FFFFFF on #1E88E5: 3.6:1, fail · APCA Lc −69\n#1E88E5 ≈ dodgerblue (ΔE 4.2)"_s;
    QTest::newRow("word coloured, named")
        << u"4682B4"_s << u"FFFFFF"_s << true << u"Word #4682B4 on #FFFFFF: 4.1:1, fail · APCA Lc 68\n#4682B4 = steelblue"_s;
}

void TestColorRules::contrastText()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(bool, textColoured);
    QFETCH(QString, shown);
    QCOMPARE(ContrastText(*ReadHtmlCode(text), *ReadHtmlCode(background), textColoured), shown);
}

void TestColorRules::previewDescription_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("textColoured");
    QTest::addColumn<QString>("said");
    QTest::newRow("background coloured")
        << u"FFFFFF"_s << u"1E88E5"_s << false << u"#1E88E5 background ≈ dodgerblue (ΔE 4.2), #FFFFFF word. Contrast 3.6:1, fail, APCA Lc −69"_s;
    QTest::newRow("word coloured")
        << u"1E88E5"_s << u"FFFFFF"_s << true << u"#1E88E5 word ≈ dodgerblue (ΔE 4.2), #FFFFFF background. Contrast 3.6:1, fail, APCA Lc 64"_s;
    QTest::newRow("word coloured, dark")
        << u"C80000"_s << u"000000"_s << true << u"#C80000 word ≈ firebrick (ΔE 4.4), #000000 background. Contrast 3.4:1, fail, APCA Lc −24"_s;
    QTest::newRow("black on white") << u"000000"_s << u"FFFFFF"_s << false
                                    << u"#FFFFFF background = white, #000000 word. Contrast 21:1, AAA, APCA Lc 106"_s;
}

void TestColorRules::previewDescription()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(bool, textColoured);
    QFETCH(QString, said);
    QCOMPARE(PreviewDescription(*ReadHtmlCode(text), *ReadHtmlCode(background), textColoured), said);
}

void TestColorRules::displayCodeAndPackedColor_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("code");
    QTest::addColumn<quint32>("packed");
    QTest::newRow("black") << 0 << 0 << 0 << u"#000000"_s << 0u;
    QTest::newRow("red 200") << 200 << 0 << 0 << u"#C80000"_s << 200u;
    QTest::newRow("blue 200") << 0 << 0 << 200 << u"#0000C8"_s << 200u * 65536;
    QTest::newRow("white") << 255 << 255 << 255 << u"#FFFFFF"_s << 0xFFFFFFu;
    QTest::newRow("padding: 10, 0, 7") << 10 << 0 << 7 << u"#0A0007"_s << 0x07000Au;
    QTest::newRow("sky blue") << 166 << 202 << 240 << u"#A6CAF0"_s << 0xF0CAA6u;
}

void TestColorRules::displayCodeAndPackedColor()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, code);
    QFETCH(quint32, packed);
    QCOMPARE(DisplayCode(red, green, blue), code);
    QCOMPARE(RGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)), packed);
    QCOMPARE(ToQColor(packed), QColor(red, green, blue));
}

void TestColorRules::decimalForm_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << u"0"_s;
    QTest::newRow("7, no padding") << 7 << u"7"_s;
    QTest::newRow("255") << 255 << u"255"_s;
}

void TestColorRules::decimalForm()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(DecimalForm(value), text);
}

// The whole RGB cube: packing, splitting, and the round trips through Qt's and the formats' colour types agree.
void TestColorRules::splitInvertsPacking()
{
    for (int red = 0; red <= 255; ++red) {
        for (int green = 0; green <= 255; ++green) {
            for (int blue = 0; blue <= 255; ++blue) {
                const TColor color = RGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue));
                if (RedOf(color) != red || GreenOf(color) != green || BlueOf(color) != blue
                    || FromQColor(QColor(red, green, blue)) != color
                    || ToRgb8(color) != Rgb8{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)}
                    || FromRgb8(ToRgb8(color)) != color)
                    QFAIL(qPrintable(u"(%1, %2, %3) packed as 0x%4"_s.arg(red).arg(green).arg(blue).arg(qulonglong(color), 6, 16, QChar(u'0'))));
            }
        }
    }
    QCOMPARE(FromQColor(QColor(166, 202, 240, 17)), RGB(166, 202, 240));
}

QTEST_APPLESS_MAIN(TestColorRules)
#include "tst_colorrules.moc"
