/*
 * Checks the colour arithmetic for contrast, colour names, readable alternatives, shades,
 * harmonies and simulated colour vision. Colours enter as hex codes through Color, and results are
 * mostly compared or reported as codes through Code, so a failure prints something readable. Some
 * tests pin single results in table rows; others run over Sample or a few chosen colours and
 * compare with a slower search or with a property that must hold. The tests share no state, so
 * each can run alone and in any order.
 */
#include "ColorFormats.h"
#include "ColorNames.h"
#include "Contrast.h"
#include "Describe.h"
#include "NamedColors.h"
#include "Swatches.h"
#include "Vision.h"

#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Both declarations specialise a Qt template, so they must stay at global scope, outside the
// unnamed namespace. Deficiency travels through a data column in vision_data.
Q_DECLARE_METATYPE(Rgb8)
Q_DECLARE_METATYPE(Deficiency)

namespace {

// The result is dereferenced unchecked, so pass only codes that ReadColor accepts.
Rgb8 Color(const QString &code) { return *ReadColor(code); }
QString Code(Rgb8 color) { return CodeOf(color); }

// The test's own sample: the greys, the primaries and their mixes, the multiples of 51.
std::vector<Rgb8> Sample()
{
    std::vector<Rgb8> sample;
    // Gives 18 greys, 0, 15 and so on up to 255, because 255 is 17 times 15.
    for (int v = 0; v < 256; v += 15)
        sample.push_back({std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)});
    // Six levels per channel give 216 colours. With the greys that makes 234, black and white
    // being in twice. nearestReadableAgainstSearch picks its pairs by index, so a change of size
    // or order here changes which pairs it tests.
    for (int r = 0; r < 256; r += 51)
        for (int g = 0; g < 256; g += 51)
            for (int b = 0; b < 256; b += 51)
                sample.push_back({std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
    return sample;
}

// Decides in shades and harmonies whether hue and chroma must survive. It can tell only as long as
// OklchToSrgb returns channels outside 0 to 1 unclipped. There is no tolerance, so a colour that
// rounding puts just outside gets only the looser checks.
bool InsideSrgb(double lightness, double chroma, double hue)
{
    const Triple srgb = OklchToSrgb(lightness, chroma, hue);
    return std::ranges::all_of(srgb, [](double c) { return c >= 0 && c <= 1; });
}

} // namespace

// Qt Test runs the private slots as tests and fills the table for a slot from the one of the same
// name with _data added, so such a pair must be renamed together. Slots without a table loop over
// their own colours.
class TestInsight : public QObject
{
    Q_OBJECT
private slots:
    void contrast_data();
    void contrast();
    void apcaText_data();
    void apcaText();
    void nearestName_data();
    void nearestName();
    void nearestNameIsTheNearest();
    void nearestReadable_data();
    void nearestReadable();
    void nearestReadableAgainstSearch();
    void shades();
    void harmonies_data();
    void harmonies();
    void vision_data();
    void vision();
    void visionKeepsGreys();
};

// WCAG 2.x's ratios as contrast checkers publish them, and APCA's as colorjs.io gives them.
void TestInsight::contrast_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("lc");
    QTest::newRow("black on white") << u"#000000"_s << u"#FFFFFF"_s << 21.0 << u"21:1, AAA"_s << 106.04067321268862;
    QTest::newRow("white on black, same ratio, other sign")
        << u"#FFFFFF"_s << u"#000000"_s << 21.0 << u"21:1, AAA"_s << -107.88473318309848;
    QTest::newRow("white on white") << u"#FFFFFF"_s << u"#FFFFFF"_s << 1.0 << u"1:1, fail"_s << 0.0;
    // The shown ratio is cut, not rounded: 4.48 rounded would read 4.5:1 beside the word fail.
    QTest::newRow("#777777 just fails AA") << u"#777777"_s << u"#FFFFFF"_s << 4.48 << u"4.4:1, fail"_s << 71.11110332561125;
    QTest::newRow("#767676 just passes AA") << u"#767676"_s << u"#FFFFFF"_s << 4.54 << u"4.5:1, AA"_s << 71.57239122246544;
    QTest::newRow("#595959 reaches AAA") << u"#595959"_s << u"#FFFFFF"_s << 7.0 << u"7:1, AAA"_s << 84.29007764690594;
    QTest::newRow("#5A5A5A falls short of AAA, cut not rounded")
        << u"#5A5A5A"_s << u"#FFFFFF"_s << 6.89 << u"6.8:1, AA"_s << 83.87405750459264;
    // The true ratio is about 3.998, within the tolerance of 4.0 but still shown as 3.9:1.
    QTest::newRow("red on white") << u"#FF0000"_s << u"#FFFFFF"_s << 4.0 << u"3.9:1, fail"_s << 64.12621538179167;
    QTest::newRow("blue on white") << u"#0000FF"_s << u"#FFFFFF"_s << 8.59 << u"8.5:1, AAA"_s << 85.82083364925681;
    QTest::newRow("a hair short of 4.9") << u"#6474E3"_s << u"#140311"_s << 4.9 << u"4.8:1, AA"_s << -33.73598994504154;
    QTest::newRow("white on #1E88E5") << u"#FFFFFF"_s << u"#1E88E5"_s << 3.68 << u"3.6:1, fail"_s << -69.29932773150989;
    QTest::newRow("near blacks: below the noise gate")
        << u"#101010"_s << u"#000000"_s << 1.1 << u"1.1:1, fail"_s << 0.0;
}

void TestInsight::contrast()
{
    QFETCH(QString, text);
    QFETCH(QString, background);
    QFETCH(double, ratio);
    QFETCH(QString, shown);
    QFETCH(double, lc);
    const double worked = ContrastRatio(Color(text), Color(background));
    // The expected ratios are written to two decimals at most, hence the wide tolerance. The APCA
    // values are given in full and held to 1e-9.
    QVERIFY2(qAbs(worked - ratio) < 0.01, qPrintable(QString::number(worked)));
    // The text is made from the computed ratio, not from the column: for red on white the column's
    // 4.0 would not give 3.9:1.
    QCOMPARE(RatioText(worked), shown);
    QVERIFY2(qAbs(ApcaContrast(Color(text), Color(background)) - lc) < 1e-9,
             qPrintable(QString::number(ApcaContrast(Color(text), Color(background)), 'g', 17)));
}

void TestInsight::apcaText_data()
{
    QTest::addColumn<double>("lc");
    QTest::addColumn<QString>("shown");
    // The escape takes exactly four hex digits, so this is U+2212 followed by 69. An ASCII hyphen
    // in the output would fail.
    QTest::newRow("negative, a minus sign") << -69.3 << u"APCA Lc \u221269"_s;
    QTest::newRow("positive") << 106.04 << u"APCA Lc 106"_s;
    // Rounding a half to even would give 24, and so would rounding it upwards.
    QTest::newRow("half away from zero") << -24.5 << u"APCA Lc \u221225"_s;
    QTest::newRow("zero, no sign") << 0.0 << u"APCA Lc 0"_s;
    // The sign has to follow the rounded value, or this would read as minus zero.
    QTest::newRow("just below a half rounds to zero, no minus") << -0.4 << u"APCA Lc 0"_s;
}

void TestInsight::apcaText()
{
    QFETCH(double, lc);
    QFETCH(QString, shown);
    QCOMPARE(ApcaText(lc), shown);
}

void TestInsight::nearestName_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a named colour") << u"#4682B4"_s << u"= steelblue"_s;
    // Aqua and cyan are the same colour in CSS, so the order of the names decides which one is
    // shown.
    QTest::newRow("two names, the first") << u"#00FFFF"_s << u"= aqua"_s;
    QTest::newRow("gray before grey") << u"#808080"_s << u"= gray"_s;
    QTest::newRow("black") << u"#000000"_s << u"= black"_s;
    QTest::newRow("near, in hundredths") << u"#1E88E5"_s << u"≈ dodgerblue (ΔE 4.2)"_s;
    // One step of one channel counts for far more near black than near white, as the next row's
    // 0.1 shows, because OKLab takes cube roots of the light.
    QTest::newRow("a step off black") << u"#010000"_s << u"≈ black (ΔE 4.6)"_s;
    QTest::newRow("a step off white") << u"#FFFFFE"_s << u"≈ white (ΔE 0.1)"_s;
}

void TestInsight::nearestName()
{
    QFETCH(QString, color);
    QFETCH(QString, shown);
    QCOMPARE(NameText(Color(color)), shown);
}

// Against a search of its own over every name: the nearest, or one as near.
void TestInsight::nearestNameIsTheNearest()
{
    for (Rgb8 color : Sample()) {
        double nearest = INFINITY;
        for (const CssNamedColor &entry : CssNamedColors())
            nearest = std::min(nearest, DeltaEOK(color, entry.color));
        const NearestNamed found = NearestName(color);
        // Distances are compared rather than names, since several names can share one colour and
        // either would be right.
        QVERIFY2(qAbs(found.deltaE - nearest) < 1e-12, qPrintable(Code(color)));
        const bool named = std::ranges::any_of(CssNamedColors(), [color](const CssNamedColor &e) { return e.color == color; });
        // The distance must be exactly zero for a named colour and for no other, so no tolerance
        // is allowed here.
        QCOMPARE(found.deltaE == 0, named);
    }
}

void TestInsight::nearestReadable_data()
{
    QTest::addColumn<QString>("moving");
    QTest::addColumn<QString>("fixed");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("expected"); // empty where no colour reaches the ratio
    QTest::newRow("passes already: itself") << u"#000000"_s << u"#FFFFFF"_s << 7.0 << u"#000000"_s;
    // White is already the lightest colour and reaches only 3.68, so the search has to go darker.
    QTest::newRow("white on #1E88E5: a dark grey") << u"#FFFFFF"_s << u"#1E88E5"_s << 4.5 << u"#1E1E1E"_s;
    QTest::newRow("red on white, darker") << u"#FF0000"_s << u"#FFFFFF"_s << 4.5 << u"#EE0000"_s;
    QTest::newRow("blue on black, lighter") << u"#0000FF"_s << u"#000000"_s << 4.5 << u"#2968FF"_s;
    QTest::newRow("green on white") << u"#00FF00"_s << u"#FFFFFF"_s << 7.0 << u"#006800"_s;
    QTest::newRow("grey on grey, lighter is nearer") << u"#777777"_s << u"#222222"_s << 4.5 << u"#898989"_s;
    // White on #777777 gives about 4.48 and black about 4.69. No colour contrasts more than the
    // better of these two, so 7 is out of reach.
    QTest::newRow("no colour reaches 7:1 on #777777") << u"#FF0000"_s << u"#777777"_s << 7.0 << QString();
    QTest::newRow("nor on a mid blue") << u"#FFFFFF"_s << u"#3D7DD8"_s << 7.0 << QString();
}

void TestInsight::nearestReadable()
{
    QFETCH(QString, moving);
    QFETCH(QString, fixed);
    QFETCH(double, ratio);
    QFETCH(QString, expected);
    const std::optional<Readable> found = NearestReadable(Color(moving), Color(fixed), ratio);
    // A missing result becomes an empty string, so one comparison covers both whether a colour is
    // found and which one.
    QCOMPARE(found ? Code(found->color) : QString(), expected);
}

// Against a plain search along the whole line, every 1/4000 of lightness: what it finds is
// found, and nothing nearer than a step passes. Where nothing passes, black and white do not.
void TestInsight::nearestReadableAgainstSearch()
{
    const std::vector<Rgb8> sample = Sample();
    constexpr int Steps = 4000;
    int compared = 0;
    int unreachable = 0;
    // Every seventh of the 234 colours gives 34 pairs, and two ratios each make 68 cases.
    for (std::size_t i = 0; i < sample.size(); i += 7) {
        const Rgb8 moving = sample[i];
        // Picks a partner without randomness, so failures repeat. For i = 0 it is index 17, the
        // last grey, which makes the first pair black on white.
        const Rgb8 fixed = sample[(i * 31 + 17) % sample.size()];
        const auto [lightness, chroma, hue] = OklchOf(moving);
        // Black or white reaches 4.5 on every background, so the unreachable cases all come from
        // 7.
        for (double ratio : {4.5, 7.0}) {
            std::optional<double> nearest;
            // A colour that passes already is at distance 0, which obliges NearestReadable to
            // return its own lightness.
            if (ContrastRatio(moving, fixed) >= ratio)
                nearest = lightness;
            const bool grey = moving.red == moving.green && moving.green == moving.blue;
            for (int v = 0; v < 256 && grey; ++v) { // a grey's line is the greys
                const Rgb8 candidate = {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)};
                const double l = OklchOf(candidate)[0];
                // Greys are scanned from dark to light, not outwards, so every passing one must be
                // compared by its distance from the start.
                if (ContrastRatio(candidate, fixed) >= ratio && (!nearest || qAbs(l - lightness) < qAbs(*nearest - lightness)))
                    nearest = l;
            }
            // Steps outwards on both sides and stops at the first pass, which is therefore the
            // nearest on the grid. From lightness 0.3, step 400 tries 0.2 and 0.4. A side that has
            // reached 0 or 1 stays there while the other goes on.
            for (int s = 0; s <= Steps && !nearest && !grey; ++s)
                for (double l : {std::max(0.0, lightness - double(s) / Steps), std::min(1.0, lightness + double(s) / Steps)})
                    if (ContrastRatio(OklchToRgb8(l, chroma, hue), fixed) >= ratio && !nearest)
                        nearest = l;
            const std::optional<Readable> found = NearestReadable(moving, fixed, ratio);
            const QByteArray pair = (Code(moving) + u" on "_s + Code(fixed) + u" at "_s + QString::number(ratio)).toLatin1();
            QVERIFY2(found.has_value() == nearest.has_value(), pair);
            if (!found) {
                // Black and white are the extremes of luminance, so if both fail, every colour
                // does. This confirms the missing result without relying on the grid.
                QVERIFY2(ContrastRatio({0, 0, 0}, fixed) < ratio && ContrastRatio({255, 255, 255}, fixed) < ratio, pair);
                ++unreachable;
                continue;
            }
            // Measured on the final 8-bit colour, since rounding the channels could drop a colour
            // just below the ratio.
            QVERIFY2(ContrastRatio(found->color, fixed) >= ratio, pair);
            QVERIFY2(qAbs(found->lightness - lightness) <= qAbs(*nearest - lightness) + 1e-9, pair);
            // The grid may miss a pass lying between two of its points, so the result may be
            // nearer, but by less than one step: for a distance of 0.1 it must lie above 0.09975.
            QVERIFY2(qAbs(found->lightness - lightness) > qAbs(*nearest - lightness) - 1.0 / Steps, pair);
            ++compared;
        }
    }
    // Guards against a test that passes by comparing nothing. The two counts add up to the 68
    // cases.
    QVERIFY(compared > 50 && unreachable > 5);
}

void TestInsight::shades()
{
    for (const QString &code : {u"#1E88E5"_s, u"#FF0000"_s, u"#808080"_s, u"#FFFFFF"_s}) {
        const Rgb8 color = Color(code);
        const std::array<Rgb8, 9> shades = Shades(color);
        const double hue = OklchOf(color)[2];
        for (std::size_t i = 0; i < shades.size(); ++i) {
            const auto [l, c, h] = OklchOf(shades[i]);
            const QByteArray what = (code + u" shade "_s + QString::number(i) + u' ' + Code(shades[i])).toLatin1();
            // Shade i aims at lightness (i + 1) / 10, so the nine run from 0.1 to 0.9 whatever the
            // lightness of the given colour.
            QVERIFY2(qAbs(l - double(i + 1) / 10) < 0.02, what); // mapping lands within a just noticeable difference
            // A grey's shades are greys; a colour's keep its hue and chroma where sRGB holds them.
            if (OklchOf(color)[1] < 0.002)
                QVERIFY2(shades[i].red == shades[i].green && shades[i].green == shades[i].blue, what);
            else if (InsideSrgb(double(i + 1) / 10, OklchOf(color)[1], hue))
                QVERIFY2(qAbs(std::remainder(h - hue, 360)) < 1 && qAbs(c - OklchOf(color)[1]) < 0.002, what);
        }
    }
}

void TestInsight::harmonies_data()
{
    QTest::addColumn<QString>("color");
    QTest::newRow("a grey") << u"#808080"_s;
    QTest::newRow("a muted blue, all inside sRGB") << u"#5A7A9A"_s;
    QTest::newRow("#1E88E5") << u"#1E88E5"_s;
    QTest::newRow("red, the turned hues mapped") << u"#FF0000"_s;
}

// Each keeps the lightness at the hue turned; gamut mapping may lower the chroma. A grey's
// harmonies are itself.
void TestInsight::harmonies()
{
    QFETCH(QString, color);
    const auto [lightness, chroma, hue] = OklchOf(Color(color));
    const std::array<HarmonyColor, 5> harmonies = Harmonies(Color(color));
    // The order of the turns is part of what is tested, so reordering the harmonies fails here
    // even if the colours are right.
    QCOMPARE((std::array{harmonies[0].turn, harmonies[1].turn, harmonies[2].turn, harmonies[3].turn, harmonies[4].turn}),
             (std::array{180.0, 120.0, 240.0, -30.0, 30.0}));
    for (const HarmonyColor &h : harmonies) {
        const auto [l, c, turned] = OklchOf(h.color);
        const QByteArray what = (color + u" turned "_s + QString::number(h.turn) + u' ' + Code(h.color)).toLatin1();
        QVERIFY2(qAbs(l - lightness) < 0.02, what);
        QVERIFY2(c <= chroma + 0.002, what);
        // Below this chroma the hue is only rounding noise, so a grey must come back exactly. For
        // the rest, remainder takes hue differences round the circle: 350 turned by 30 and
        // measured as 20.4 differs by -359.6, which folds to 0.4.
        if (chroma < 0.002)
            QVERIFY2(h.color == Color(color), what);
        else if (InsideSrgb(lightness, chroma, hue + h.turn))
            QVERIFY2(qAbs(std::remainder(turned - hue - h.turn, 360)) < 1 && qAbs(c - chroma) < 0.002, what);
    }
}

// culori's filterDeficiency... at severity 1 gives the same.
void TestInsight::vision_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<Deficiency>("deficiency");
    QTest::addColumn<QString>("seen");
    QTest::newRow("red, protanopia") << u"#FF0000"_s << Deficiency::Protanopia << u"#271D00"_s;
    QTest::newRow("red, deuteranopia") << u"#FF0000"_s << Deficiency::Deuteranopia << u"#5E4700"_s;
    // Some channels leave the sRGB range here, and the expected code holds them cut to its ends.
    QTest::newRow("red, tritanopia: clipped") << u"#FF0000"_s << Deficiency::Tritanopia << u"#FF0001"_s;
    QTest::newRow("green, protanopia") << u"#00FF00"_s << Deficiency::Protanopia << u"#FFC900"_s;
    QTest::newRow("blue, tritanopia") << u"#0000FF"_s << Deficiency::Tritanopia << u"#00264D"_s;
    QTest::newRow("#1E88E5, deuteranopia") << u"#1E88E5"_s << Deficiency::Deuteranopia << u"#4C6FE3"_s;
    QTest::newRow("#1E88E5, achromatopsia") << u"#1E88E5"_s << Deficiency::Achromatopsia << u"#858585"_s;
}

void TestInsight::vision()
{
    QFETCH(QString, color);
    QFETCH(Deficiency, deficiency);
    QFETCH(QString, seen);
    QCOMPARE(Code(SeenWith(deficiency, Color(color))), seen);
}

// Greys look the same with every deficiency; achromatopsia keeps each colour's luminance.
void TestInsight::visionKeepsGreys()
{
    for (Rgb8 color : Sample()) {
        const Rgb8 grey = SeenWith(Deficiency::Achromatopsia, color);
        QVERIFY2(grey.red == grey.green && grey.green == grey.blue, qPrintable(Code(color)));
        // There are only 256 greys, so the luminance can seldom be matched exactly. The margin
        // leaves room for that rounding.
        QVERIFY2(ContrastRatio(grey, color) < 1.02, qPrintable(Code(color) + u' ' + Code(grey)));
        // Only greys go on to the check against every deficiency, where the code must come back
        // unchanged.
        if (color.red != color.green || color.green != color.blue)
            continue;
        for (Deficiency deficiency : AllDeficiencies)
            QCOMPARE(Code(SeenWith(deficiency, color)), Code(color));
    }
}

// The tests work on values alone, so no GUI application or display is needed. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestInsight)
#include "tst_insight.moc"
