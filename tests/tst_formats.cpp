/*
 * Checks the colour reader and writer, ReadColor() and WriteColor(), against tables of texts and
 * against each other. The table tests come in pairs: a function ending in _data() sets up columns
 * and rows, then the test of the same name runs once per row and fetches the columns by name.
 * Results pass through Shown(), which gives an accepted colour as a hex code and a refusal as a
 * word, so both compare as plain text. Two larger tests use no table: one writes and reads back a
 * whole grid of colours on several threads, the other recomputes the channels from the written
 * numbers with the conversion functions instead of the reader. The tests share no state, so each
 * can run alone.
 */
#include "ColorFormats.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

// Lets a QTest column hold a ColorForm: writes_data() adds such a column and writes() fetches it.
// The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(ColorForm)

namespace {

// The one spelling in which the tests compare and report colours. It uses the writer under test,
// so a fault in ColorForm::Hash would show up in nearly every table here; writes_data() pins that
// form with rows of its own.
QString Hex(Rgb8 color) { return WriteColor(ColorForm::Hash, color); }

// Folds both outcomes of ReadColor() into one string. The word can never equal a hex code, so a
// row that expects a colour fails on a refusal and the message shows which of the two happened.
QString Shown(const std::optional<Rgb8> &color) { return color ? Hex(*color) : u"refused"_s; }

// Parses six hex digits without going through ReadColor(), so the expected colour does not depend
// on the reader under test. The digits must come without a leading #: toUInt() fails on it and
// returns 0, which would quietly give black.
Rgb8 FromHex(const char *code)
{
    // The null pointer drops the success flag, so a mistyped table entry is not reported here but
    // turns into 0.
    const unsigned value = QByteArray(code).toUInt(nullptr, 16);
    // The casts keep the low eight bits of each shift. For 1E88E5 the shift by 16 leaves 1E, which
    // is 30; the shift by 8 leaves 1E88, cut to 88, which is 136; and the value itself is cut to
    // E5, which is 229.
    return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// One row for the tables whose result is a colour. Tables that expect a refusal, or that also need
// a form, use local structs instead.
struct TextAndColor
{
    // Becomes the row's name in the test output, and can be given on the command line to run that
    // row alone.
    const char *name;
    // UTF-16, zero-terminated: it is read up to its first zero unit, so a text holding U+0000
    // could not be tested through this struct.
    const char16_t *text;
    // reads() compares this as text with the writer's output, so the digits have to be upper case
    // there; #ffcc99 would fail against #FFCC99.
    const char *color; // #RRGGBB
};

// Call it once per _data() function and before adding rows by hand, since it also creates the
// columns.
void AddTextAndColorRows(std::initializer_list<TextAndColor> rows)
{
    // Columns must exist before the first row, and the values streamed into a row below must
    // follow the same order and types. The test functions fetch them by exactly these names.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf16(row.text) << QString::fromLatin1(row.color);
}

// The largest difference over the three channels, so one number bounds them all. For #7D2329
// against #7E2327 the differences are 1, 0 and 2, and the result is 2.
int FurthestChannel(Rgb8 a, Rgb8 b)
{
    // The subtraction happens in int, so a smaller channel minus a larger one goes negative
    // instead of wrapping round, and std::abs() then sees the true distance.
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
}

} // namespace

// QTest finds the private slots through the meta-object and runs them in the order declared. A
// slot whose name ends in _data is not run as a test but fills the table for its namesake, so
// renaming one of a pair means renaming the other.
class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    void reads_data();
    // Demands the exact colour, with no tolerance. Rows that sit on or right next to a rounding
    // edge rely on this, as a single step off must fail.
    void reads();
    void refuses_data();
    // Passes when the reader gives no colour at all. Many rows are one small change away from a
    // text that reads() accepts, so loosening the reader's grammar tends to show up here first.
    void refuses();
    void namedColors_data();
    // Exact like reads(), and the names are given in lower case; other capitalisations are covered
    // by rows in reads_data().
    void namedColors();
    void perceptualSpaces_data();
    // The tolerant counterpart of reads(): the source values are rounded to a few digits, so a
    // channel may come out one step away without the conversion being wrong.
    void perceptualSpaces();
    void gamutMappingKeepsLightnessAndHue_data();
    // Checks properties of the mapped colour rather than its exact code, so it still holds if the
    // mapping changes by a step or two.
    void gamutMappingKeepsLightnessAndHue();
    void gamutMappingAtTheEnds();
    void writes_data();
    void writes();
    // Covers the round trip through the reader. It says nothing about how near a written value
    // lies to a rounding edge, which is what the next test measures.
    void everyFormReadsBackOverTheWholeCube();
    // Stricter than the round trip: a text could read back correctly here and still lie so close
    // to a half step that a reader with slightly different arithmetic lands on the neighbouring
    // colour.
    void writtenValuesStayClearOfTheEdges();
    void longTexts_data();
    // Guards against running time that grows faster than the text, and against recursion that
    // follows the nesting of the text without a bound.
    void longTexts();
};

// Cases from CSS Color 4's examples and public CSS parsing test data, the forms
// Tintrex writes itself, and edges where a reader goes a step wrong.
void TestFormats::reads_data()
{
    // Channels are scaled to 0 to 255 and rounded with halves going up. In rgb(12.5%, 25%, 50%)
    // the values are 31.875, 63.75 and 127.5, which give 32, 64 and 128, or #204080. Shares in
    // color-mix() are scaled to sum to 100%: 40% red with 20% blue becomes two thirds and one
    // third, so 170 and 85, or #AA0055.
    AddTextAndColorRows({
        {"#RGB", u"#369", "#336699"},
        {"#RGBA, alpha dropped", u"#3690", "#336699"},
        {"#RRGGBB mixed case", u"#FFCc99", "#FFCC99"},
        {"#RRGGBBAA", u"#11223344", "#112233"},
        {"six digits without #, as copied", u"1e88e5", "#1E88E5"},
        {"white space and comments around", u" /* a */\t#369\n/* b */ ", "#336699"},
        {"named", u"rebeccapurple", "#663399"},
        {"named in any case", u"CyAn", "#00FFFF"},
        {"named, longest", u"LightGoldenrodYellow", "#FAFAD2"},
        {"grey spelling", u"darkslategrey", "#2F4F4F"},
        {"rgb legacy", u"rgb(00, 51, 102)", "#003366"},
        {"RGB in capitals", u"RGB(153, 204,255)", "#99CCFF"},
        {"rgb comments between", u"rgb(/* R */0, /* G */51, /* B */255)", "#0033FF"},
        {"rgb tab before comma", u"rgb(0\t, 51 ,255)", "#0033FF"},
        {"rgb clamps", u"rgb(-51, 306, 0)", "#00FF00"},
        {"rgb clamps huge", u"rgb(-2147483649, 4294967298, -18446744073709551619) /* c */", "#00FF00"},
        {"rgb percentages, half up", u"rgb(12.5%, 25%, 50%)", "#204080"},
        {"rgb 10% is 25.5, up", u"rgb(10%, 60%, 10%)", "#1A991A"},
        {"rgb percentages clamp", u"rgb(-12%, 110%, 1400%)", "#00FFFF"},
        {"rgb 127.5 gives 128", u"rgb(127.5 127.49 0.5)", "#807F01"},
        {"rgb legacy alpha", u"rgba(204, 0, 102, 0.25)", "#CC0066"},
        {"rgba with three", u"rgba(0, 0, 0)", "#000000"},
        {"rgb legacy percentage alpha", u"rgb(0%, 20%, 100%, 37)", "#0033FF"},
        {"rgb modern", u"rgb(10 175 10 / 60%)", "#0AAF0A"},
        {"rgb modern mixes", u"rgb(10% 175 10.0)", "#1AAF0A"},
        {"rgb modern none", u"rgb(none 175 none / none)", "#00AF00"},
        {"rgb modern comments", u"rgba(10/* c */175/* c */10/100%)", "#0AAF0A"},
        {"rgb exponents", u"rgba(.3, -1.4, -0.001e2, 0)", "#000000"},
        {"rgb exponent up", u"rgb(1.5e2 0 0)", "#960000"},
        {"rgb exponent down", u"rgb(1e-2 0 0)", "#000000"},
        {"rgb left open at the end", u"rgb(1 2 3", "#010203"},
        {"CR and CRLF inside, as copied from a file", u"rgb(30,\r\n136,\r229)", "#1E88E5"},
        {"triple over CRLF lines", u"30\r\n136\r\n229", "#1E88E5"},
        {"hsl legacy", u"hsL(0, 100%, 50%)", "#FF0000"},
        {"hsl 37.5%", u"hsl(60, 100%, 37.5%)", "#BFBF00"},
        {"hsl hue wraps up", u"hsl(780, 100%, 37.5%)", "#BFBF00"},
        {"hsl hue wraps down", u"hsl(-300, 100%, 37.5%)", "#BFBF00"},
        {"hsl modern", u"hsl(120 75% 50% / 0.6)", "#20DF20"},
        {"hsl modern numbers", u"hsl(120 75 50)", "#20DF20"},
        {"hsl exponent hue", u"hsla(1.2E2, 75%, 50%)", "#20DF20"},
        {"hsl exponent down", u"hsl(120 75% 5e-1%)", "#000200"},
        {"hsl deg", u"hsla(120DEG, 75%, 50%, 0.4)", "#20DF20"},
        {"hsl grad", u"hsla(133.33333333grad, 75%, 50%, 0.6)", "#20DF20"},
        {"hsl rad", u"hsl(10.4719755118rad, 75%, 50%)", "#2020DF"},
        {"hsl turn", u"hsl(2.6666666666turn, 75%, 50%)", "#2020DF"},
        {"hsl comments", u"hsl(120/* c */,75%,/* c */50%)", "#20DF20"},
        {"hsl none", u"hsl(none 0% none)", "#000000"},
        {"hsl negative lightness", u"hsl(0 150% -5%)", "#000000"},
        {"hsl white", u"hsl(30deg, 100%, 100%)", "#FFFFFF"},
        {"hwb", u"hwb(120 30% 50%)", "#4D804D"},
        {"hwb degrees", u"hwb(120deg 30% 50% / 0.5)", "#4D804D"},
        {"hwb numbers", u"hwb(120 30 50)", "#4D804D"},
        {"hwb sum over 100% is grey", u"hwb(0 60% 60%)", "#808080"},
        {"hwb none", u"hwb(none none none)", "#FF0000"},
        // As Chromium reads them (its full parser; a shortcut for simple hsl() texts lowers
        // a saturation over 100%): only negative values are raised to 0, and the colour
        // that results is clipped into sRGB.
        {"hwb sum over 100%, past 100% each", u"hwb(15deg 91.83 107)", "#767676"},
        {"hwb whiteness over 100%", u"hwb(0 120% 40%)", "#BFBFBF"},
        {"hwb negative whiteness", u"hwb(0 -20% 30%)", "#B30000"},
        {"hwb negative blackness", u"hwb(0 20% -30%)", "#FF3333"},
        {"hsl saturation over 100%", u"hsl(30 150% 60%)", "#FF9900"},
        {"hsl lightness over 100%", u"hsl(30 50% 120%)", "#FFFFFF"},
        {"hsl over 100%, legacy", u"hsl(298.8, 105%, 28.7%, 0.5)", "#930096"},
        {"hsl over 100%, none", u"hsl(none 105% 28.7%)", "#960000"},
        {"hsl over 100%, numbers", u"hsl(125 163 37)", "#00F800"},
        {"hsl lightness over 100, numbers", u"hsl(318.3 150.24 121.689)", "#E3FFFF"},
        {"hsl negative lightness, numbers", u"hsl(19.7 138 -8.66)", "#000000"},
        {"hsl negative saturation, numbers", u"hsl(30 -50 60)", "#999999"},
        {"hsl huge numbers, as Chromium reads 1e6", u"hsl(30 1e300 1e300)", "#00FFFF"},
        {"hsl hue past the doubles reads as 0", u"hsl(1e308turn 100% 50%)", "#FF0000"},
        {"color srgb", u"color(srgb 0.2 0.4 0.6)", "#336699"},
        {"color srgb percentages", u"color(SRGB 20% 40% 60% / 0.5)", "#336699"},
        {"color srgb none", u"color(srgb none 1 none)", "#00FF00"},
        {"color in capitals", u"COLOR(srgb 0.2 0.4 0.6)", "#336699"},
        {"color srgb-linear", u"color(srgb-linear 0.2140412 0 1)", "#8000FF"},
        // Exactly halfway between 127 and 128 once encoded: up, as every channel rounds.
        {"color srgb-linear on a half step", u"color(srgb-linear 0.21404114048223255 0 0)", "#800000"},
        // A value a hair from a half rounds as every reader does, the exact half up.
        {"a hair under a half, down", u"rgb(36.5, 4.4999999999, 191.5)", "#2504C0"},
        {"a hair under a half, red", u"rgb(107.4999999999,150.50,129.5)", "#6B9782"},
        {"a hair over a half, up", u"rgb(4.5000000001 0 0.4999999999999999)", "#050000"},
        {"hsl on an exact half", u"hsl(120 100% 25%)", "#008000"},
        {"exact half kept through gamut mapping", u"COLOR(srgb -0.1 0.3 0.7)", "#004DB3"},
        {"oklch within 1.2e-5 of a half", u"oklch(0.6285067 0.1811392 315.9640986)", "#B260D1"},
        {"oklab within 1.2e-5 of a half", u"oklab(0.82619798 0.10301185 -0.03671793)", "#F6AADC"},
        // Chromium keeps hues as floats: past their range a hue reads as 0.
        {"hue past a float's range", u"hsl(1e39deg 50% 50%)", "#BF4040"},
        {"hue just inside a float's range", u"hsl(3e38deg 50% 50%)", "#BF4084"},
        // Math in a channel, worked out as CSS and Chromium do.
        {"calc in each channel", u"rgb(calc(10 + 20) calc(100% / 2) min(3, 4))", "#1E8003"},
        {"clamp, max and parentheses", u"rgb(clamp(0, 300, 255) max(1,2,3) calc((1 + 2) * 3))", "#FF0309"},
        {"calc of angles", u"hsl(calc(1turn / 3) 50% 50%)", "#40BF40"},
        {"calc with pi and e", u"rgb(calc(2 * 3 / 2) calc(100 * pi / 10) calc(e * 10))", "#031F1B"},
        {"calc in the legacy form", u"rgb(calc(50%), 10%, 10%)", "#801A1A"},
        {"calc in capitals, blanks and comments inside", u"rgb(CALC( 1 /**/ + 2 ) 2 3)", "#030203"},
        {"calc subtracting a negative", u"rgb(calc(1 - -2) 0 0)", "#030000"},
        {"calc dividing by zero", u"rgb(calc(20 * 0) calc(20 / 0) calc(-20 / 0))", "#00FF00"},
        {"calc, a hue of infinity", u"hsl(calc(infinity) 50% 50%)", "#BF4040"},
        {"round, nearest by default", u"rgb(round(10.5) round(10.5, 2) round(down, 50%, 20%))", "#0B0A66"},
        {"round up and to zero", u"rgb(round(up, 10.2) round(to-zero, 20.9) 0)", "#0B1400"},
        {"calc in the alpha", u"rgb(1 2 3 / calc(0.5))", "#010203"},
        {"pow, sqrt and hypot", u"rgb(pow(2, 2) sqrt(100) hypot(3, 4))", "#040A05"},
        {"sin, cos and tan", u"rgb(calc(sin(90deg) * 100) calc(cos(pi) * -50) calc(tan(0.5) * 100))", "#643237"},
        {"atan2 gives an angle", u"hsl(atan2(1, 1) 50% 50%)", "#BF9F40"},
        {"mod, rem and abs", u"rgb(mod(-7, 5) rem(-7, 5) abs(-20))", "#030014"},
        {"sign, exp and log", u"rgb(calc(sign(-3) * -100) exp(2) log(100, 10))", "#640702"},
        {"math on percentages", u"rgb(mod(20%, 7%) hypot(30%, 40%) abs(-10%))", "#0F801A"},
        {"calc in lab", u"lab(calc(50) calc(20 - 40) 10)", "#568065"},
        // CSS Color 5 as designers copy it, each as Chromium works it out.
        {"color-mix in oklch", u"color-mix(in oklch, #1e88e5 60%, white)", "#84B9F2"},
        {"relative oklch with calc", u"oklch(from #1e88e5 calc(l + 0.1) c h)", "#46A8FF"},
        {"relative rgb with calc", u"rgb(from red r g calc(b + 20))", "#FF0014"},
        {"relative, keywords swapped", u"rgb(from #1e88e5 b g r / 0.5)", "#E5881E"},
        {"relative in capitals", u"RGB(FROM RED R G B)", "#FF0000"},
        {"relative hsl keeps a negative saturation", u"hsl(from hsl(0.581584turn 4.7% 25.37%) calc(h * 0.82) calc(s + -19.918) l)", "#4B373A"},
        {"relative hwb takes the hue wrapped", u"hwb(from hwb(-98deg 0.5% 98.226%) h b h)", "#464646"},
        {"relative color() in xyz", u"color(from red xyz x y z)", "#FF0000"},
        {"relative of a relative", u"rgb(from rgb(from red r 100 b) r g 100)", "#FF6464"},
        {"color-mix half and half", u"color-mix(in srgb, red, blue)", "#800080"},
        {"color-mix shares under 100% made to sum to it", u"color-mix(in srgb, red 20%, blue 20%)", "#800080"},
        {"color-mix shares before and after", u"color-mix(in srgb, 40% red, blue 20%)", "#AA0055"},
        {"color-mix share by calc", u"color-mix(in srgb, red calc(20% + 10%), blue)", "#4D00B3"},
        {"color-mix, two shares of 0%", u"color-mix(in srgb, red 0%, blue 0%)", "#800080"},
        {"color-mix without a space mixes in oklab", u"color-mix(red, blue)", "#8C53A2"},
        {"color-mix longer hue", u"color-mix(in hsl longer hue, red, blue)", "#00FF00"},
        {"color-mix longer hue, one hue twice: half a turn away", u"color-mix(in hsl longer hue, red, red)", "#00FFFF"},
        {"color-mix increasing hue", u"color-mix(in oklch increasing hue, oklch(0.9 0.05 200), oklch(0.5 0.2 190))", "#E17C85"},
        {"color-mix decreasing hue", u"color-mix(in oklch decreasing hue, oklch(0.5 0.2 190), oklch(0.9 0.05 200))", "#E17C85"},
        {"color-mix premultiplied by alpha", u"color-mix(in lab, rgb(255 0 0 / 0.5), blue)", "#A400AF"},
        {"color-mix, a grey's hue from the other", u"color-mix(in hsl, white, blue)", "#9F9FDF"},
        {"color-mix, none from the other", u"color-mix(in lch, lch(50 0 none), blue)", "#694ABB"},
        {"color-mix, whiteness none from the other", u"color-mix(in hwb, hwb(176.18 92% 26.498%), hwb(124.1deg none 66%))", "#AAAAAA"},
        {"color-mix in display-p3", u"color-mix(in display-p3, red, blue)", "#800A91"},
        {"color-mix in prophoto-rgb", u"color-mix(in prophoto-rgb, red, blue)", "#BA039D"},
        {"color-mix in srgb-linear", u"color-mix(in srgb-linear, red, blue)", "#BC00BC"},
        {"color-mix in xyz, share first", u"color-mix(in xyz, 30% red, green)", "#956C00"},
        {"color-mix in hwb", u"color-mix(in hwb, red, white)", "#FF8080"},
        {"relative of a mix", u"rgb(from color-mix(in oklab, red, blue) r g b)", "#8C53A2"},
        {"lch negative chroma reads as 0", u"lch(50 -30 40)", "#777777"},
        {"oklch negative chroma reads as 0", u"oklch(0.6 -0.1 200)", "#808080"},
        // Red between 0.03928 and 0.04045: on the transfer's linear part, which ends at the latter.
        {"color a98-rgb", u"color(a98-rgb 0.5 0.6 0.7)", "#749AB5"},
        {"color prophoto-rgb", u"color(prophoto-rgb 0.4 0.5 0.6)", "#4597AD"},
        {"color prophoto-rgb on the linear part", u"color(prophoto-rgb 0.01 0.02 0.03)", "#000507"},
        {"color rec2020", u"color(rec2020 0.6 0.5 0.4)", "#A37559"},
        {"color xyz is D65", u"color(xyz 0.2 0.3 0.4)", "#00A7A4"},
        {"color xyz-d65", u"color(XYZ-D65 0.2 0.3 0.4)", "#00A7A4"},
        {"color xyz-d50", u"color(xyz-d50 0.2 0.3 0.4)", "#00A8BC"},
        {"color xyz percentages", u"color(xyz 50% 50% 50%)", "#CCB7B4"},
        {"display-p3 on the linear part", u"color(display-p3 0.039490 0.1264 0.5006)", "#022185"},
        {"triple", u"30, 136, 229", "#1E88E5"},
        {"triple clamps", u"300,0 , 0", "#FF0000"},
        {"floats", u"0.118, 0.533, 0.898", "#1E88E5"},
        {"floats, half up", u"1.0, 0.0, 0.5", "#FF0080"},
        {"floats without leading zero", u".5, .25, 1.0", "#8040FF"},
        {"hsv", u"hsv(208 86.9% 89.8%)", "#1E88E5"},
        {"hsv legacy commas", u"hsv(0, 100%, 100%)", "#FF0000"},
        {"triple with blanks", u"30 136 229", "#1E88E5"},
        {"triple with tabs and clamps", u"30\t136\t\t300", "#1E88FF"},
        {"floats with blanks", u"0.118 0.533 0.898", "#1E88E5"},
        // Text as copied out of a style sheet.
        {"trailing semicolon", u"#1e88e5;", "#1E88E5"},
        {"declaration", u"color: #1e88e5", "#1E88E5"},
        {"declaration without blanks", u"color:#1e88e5;", "#1E88E5"},
        {"declaration, important", u"background-color: rgb(30 136 229) !important;", "#1E88E5"},
        {"important, spaced and in capitals", u"red ! IMPORTANT", "#FF0000"},
        {"important, no blank", u"red!important;", "#FF0000"},
        {"vendor property", u"-webkit-text-fill-color : dodgerblue ;", "#1E90FF"},
        {"custom property, blank triple", u"--brand: 30 136 229;", "#1E88E5"},
        {"custom property, comma triple", u"--brand:30, 136, 229", "#1E88E5"},
        {"declaration, six digits", u"--brand: 1e88e5;", "#1E88E5"},
        {"declaration, open function", u"fill: hsl(208 79.3% 50.8%", "#1E88E5"},
        {"declaration with comments", u"color /* a */ : /* b */ red /* c */ ; /* d */", "#FF0000"},
    });
}

// Runs once for each row of reads_data(). The table holds no refusals; texts that must not be read
// belong in refuses_data().
void TestFormats::reads()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    // Compared as strings so that a failure prints both colours in readable form; comparing the
    // optionals directly would print far less.
    QCOMPARE(Shown(ReadColor(text)), color);
}

// Texts that must give no colour. Some differ from accepted ones in a subtle way: a function left
// open at the end of the text is read, but in rgb(calc(1 + 2 0 0) the only closing parenthesis
// ends the calc(), whose content then has a number where an operator is due.
void TestFormats::refuses_data()
{
    // A single column is enough, since every row expects the same outcome and refuses() supplies
    // it.
    QTest::addColumn<QString>("text");
    const struct
    {
        const char *name;
        // UTF-16 because several rows hold characters outside ASCII, such as full-width digits, a
        // Cyrillic letter and white space that only Unicode counts as such.
        const char16_t *text;
    } rows[] = {
        {"empty", u""},
        {"only a comment", u" /* hey */\n"},
        {"a lone number", u"4"},
        {"other word", u"top"},
        {"transparent", u"transparent"},
        {"currentcolor", u"currentColor"},
        {"system colour", u"Canvas"},
        {"#", u"#"},
        {"#ff", u"#ff"},
        {"#ffg", u"#ffg"},
        {"five digits", u"#fffff"},
        {"seven digits", u"#fffffff"},
        {"nine digits", u"#fffffffff"},
        {"non-ASCII in hash", u"#fffffé"},
        {"full-width digits", u"#\uFF11\uFF12\uFF13"},
        {"full-width bare", u"\uFF21\uFF23\uFF21\uFF23\uFF19\uFF16"},
        {"Cyrillic letter in a name", u"r\u0435d"},
        // Letters whose low byte is an ASCII letter: "r" under U+0172, "e" under U+0165.
        {"a letter over r in a name", u"\u0172ed"},
        {"a letter over e in a name", u"gr\u0165y"},
        {"escape in a name", u"r\\67 b(00, 51, 102)"},
        {"two colours", u"red blue"},
        {"text after", u"#369 x"},
        {"legacy mixes numbers and percentages", u"rgb(10%, 50%, 0)"},
        {"legacy mixes the other way", u"rgb(255, 50%, 0%)"},
        {"missing comma", u"rgb(0, 0 0)"},
        {"comma after spaces", u"rgb(0 0 0, 0)"},
        {"angle as a channel", u"rgb(0, 0, 0deg)"},
        {"word as a channel", u"rgb(0, 0, light)"},
        {"no channels", u"rgb()"},
        {"two channels", u"rgb(0%, 0%)"},
        {"modern alpha without slash", u"rgb(0 0 0 0)"},
        {"five values", u"rgba(0, 0, 0, 0, 0)"},
        {"two alphas", u"rgba(0% 0% 0% / 0% 0%)"},
        {"none in legacy", u"rgb(none, 0, 0)"},
        {"none in legacy, every channel", u"rgb(none, none, none)"},
        {"none in legacy hsl", u"hsl(none, 100%, 50%)"},
        {"none as the legacy alpha", u"rgb(1, 2, 3, none)"},
        {"text after the function", u"rgb(1 2 3) 4"},
        {"hsl legacy number lightness", u"hsl(10, 50%, 0)"},
        {"hsl percentage hue", u"hsl(50%, 50%, 0%)"},
        {"hsl unknown unit", u"hsl(10px 50% 50%)"},
        {"hwb with commas", u"hwb(0, 0%, 0%)"},
        {"lab with commas", u"lab(50, 0, 0)"},
        {"lch percentage hue", u"lch(50 30 10%)"},
        {"oklch angle chroma", u"oklch(0.5 1deg 0)"},
        {"color unknown space", u"color(cmyk 1 0 0)"},
        {"color profile of a style sheet", u"color(--brand 1 0 0)"},
        {"color no space", u"color(1 0 0)"},
        {"color commas", u"color(srgb 1, 0, 0)"},
        {"calc without blanks around +", u"rgb(calc(1 +2) 0 0)"},
        {"calc without a blank after +", u"rgb(calc(1+ 2) 0 0)"},
        {"calc with a comment for a blank", u"rgb(calc(1/**/+ 2) 0 0)"},
        {"calc adding a percentage and a number", u"rgb(calc(50% + 10) 0 0)"},
        {"calc of an angle in rgb", u"rgb(calc(1deg) 0 0)"},
        {"calc of a length", u"rgb(calc(1px) 0 0)"},
        {"calc, a percentage squared", u"rgb(calc(10% * 10%) 0 0)"},
        {"calc dividing by a percentage", u"rgb(calc(10 / 10%) 0 0)"},
        {"calc of two", u"rgb(calc(1, 2) 0 0)"},
        {"clamp of two", u"rgb(clamp(1, 2) 0 0)"},
        {"round of a percentage without a step", u"rgb(round(10%) 0 0)"},
        {"calc left open inside", u"rgb(calc(1 + 2 0 0)"},
        {"calc empty", u"rgb(calc() 0 0)"},
        {"sin of a percentage", u"rgb(calc(sin(50%)) 0 0)"},
        // What needs a document to mean anything.
        {"var", u"var(--brand)"},
        {"var in a channel", u"rgb(var(--r) 2 3)"},
        {"CSS-wide keyword", u"color: inherit"},
        {"light-dark", u"light-dark(white, black)"},
        {"relative colour with commas", u"rgb(from red r, g, b)"},
        {"relative colour, a fourth value", u"rgb(from red r g b c)"},
        {"relative colour, a keyword of another function", u"rgb(from red h s l)"},
        {"relative colour from a variable", u"rgb(from var(--x) r g b)"},
        {"relative hsv, which is no CSS colour", u"hsv(from red h s v)"},
        {"color-mix of three", u"color-mix(in srgb, red, blue, green)"},
        {"color-mix without a comma after the space", u"color-mix(in srgb red, blue)"},
        {"color-mix with two shares for one colour", u"color-mix(in srgb, red 50% 50%, blue)"},
        {"color-mix share past 100%", u"color-mix(in oklab, red 150%, blue)"},
        {"color-mix share below 0%", u"color-mix(in oklab, red -10%, blue)"},
        {"color-mix of currentcolor", u"color-mix(in srgb, currentcolor, blue)"},
        {"color-mix in hsv", u"color-mix(in hsv, red, blue)"},
        {"color-mix hue method in a rectangular space", u"color-mix(in srgb longer hue, red, blue)"},
        {"color-mix hue method without hue", u"color-mix(in oklch longer, red, blue)"},
        {"unknown function", u"cmyk(0, 0, 0, 0)"},
        {"triple mixes whole and decimal", u"30, 0.5, 229"},
        {"triple, commas then blanks", u"30, 136 229"},
        {"triple, blanks then commas", u"30 136, 229"},
        {"triple, a slash for the second comma", u"30, 136 / 229"},
        {"triple, a semicolon for the second comma", u"30, 136; 229"},
        {"triple of two with blanks", u"30 136"},
        {"triple of four with blanks", u"30 136 229 1"},
        {"floats and whole numbers with blanks", u"0.5 136 229"},
        {"two declarations", u"color: red; background: blue"},
        {"a rule", u"a { color: red }"},
        {"a property without a value", u"color:"},
        {"a colon without a property", u": red"},
        {"two properties", u"color: fill: red"},
        {"a function as the property", u"rgb(1 2 3): red"},
        {"two semicolons", u"red;;"},
        {"important twice", u"red !important !important"},
        {"important after the semicolon", u"red; !important"},
        {"important without !", u"red important"},
        {"other word after !", u"red !default"},
        {"important inside the function", u"rgb(1 2 3 !important)"},
        {"semicolon inside the function", u"rgb(1 2 3;)"},
        {"six digits run on", u"1e88e5x"},
        {"triple with a sign", u"+30, 136, 229"},
        {"triple with an exponent", u"3e1, 136, 229"},
        {"triple of two", u"30, 136"},
        {"triple of four", u"30, 136, 229, 1"},
        {"floats with a percentage", u"0.5, 0.5, 50%"},
        // White space that CSS does not count, at either end: a browser refuses the text.
        {"no-break space before", u"\u00A0#ff00ff"},
        {"ideographic space after", u"yellow\u3000"},
        {"line separator before", u"\u2028red"},
        {"next line after", u"red\u0085"},
        {"vertical tab before", u"\u000Bred"},
        {"ogham space mark after", u"rgb(1 2 3)\u1680"},
        {"figure space before", u"\u2007#123"},
        {"thin space after", u"#123\u2009"},
        {"narrow no-break space inside", u"rgb(1\u202F2 3)"},
    };
    // All rows go through this one loop, after the column has been added, so a new case needs
    // nothing but a line in the array.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf16(row.text);
}

void TestFormats::refuses()
{
    QFETCH(QString, text);
    // A row that is wrongly accepted fails with the colour it was read as, which usually points to
    // the part of the text that was taken or skipped.
    QCOMPARE(Shown(ReadColor(text)), u"refused"_s);
}

// Every name against CSS Color 4's own table, by its decimal column.
void TestFormats::namedColors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("color");
    // Decimal channels, kept apart from the hex codes in the other tables. Names that share a
    // colour, such as aqua and cyan or the gray and grey spellings, each have their own entry.
    constexpr struct
    {
        const char *name;
        // Plain ints, as the format string that builds the expected code reads them as int-sized
        // arguments.
        int red, green, blue;
    } names[] = {
        {"aliceblue", 240, 248, 255},
        {"antiquewhite", 250, 235, 215},
        {"aqua", 0, 255, 255},
        {"aquamarine", 127, 255, 212},
        {"azure", 240, 255, 255},
        {"beige", 245, 245, 220},
        {"bisque", 255, 228, 196},
        {"black", 0, 0, 0},
        {"blanchedalmond", 255, 235, 205},
        {"blue", 0, 0, 255},
        {"blueviolet", 138, 43, 226},
        {"brown", 165, 42, 42},
        {"burlywood", 222, 184, 135},
        {"cadetblue", 95, 158, 160},
        {"chartreuse", 127, 255, 0},
        {"chocolate", 210, 105, 30},
        {"coral", 255, 127, 80},
        {"cornflowerblue", 100, 149, 237},
        {"cornsilk", 255, 248, 220},
        {"crimson", 220, 20, 60},
        {"cyan", 0, 255, 255},
        {"darkblue", 0, 0, 139},
        {"darkcyan", 0, 139, 139},
        {"darkgoldenrod", 184, 134, 11},
        {"darkgray", 169, 169, 169},
        {"darkgreen", 0, 100, 0},
        {"darkgrey", 169, 169, 169},
        {"darkkhaki", 189, 183, 107},
        {"darkmagenta", 139, 0, 139},
        {"darkolivegreen", 85, 107, 47},
        {"darkorange", 255, 140, 0},
        {"darkorchid", 153, 50, 204},
        {"darkred", 139, 0, 0},
        {"darksalmon", 233, 150, 122},
        {"darkseagreen", 143, 188, 143},
        {"darkslateblue", 72, 61, 139},
        {"darkslategray", 47, 79, 79},
        {"darkslategrey", 47, 79, 79},
        {"darkturquoise", 0, 206, 209},
        {"darkviolet", 148, 0, 211},
        {"deeppink", 255, 20, 147},
        {"deepskyblue", 0, 191, 255},
        {"dimgray", 105, 105, 105},
        {"dimgrey", 105, 105, 105},
        {"dodgerblue", 30, 144, 255},
        {"firebrick", 178, 34, 34},
        {"floralwhite", 255, 250, 240},
        {"forestgreen", 34, 139, 34},
        {"fuchsia", 255, 0, 255},
        {"gainsboro", 220, 220, 220},
        {"ghostwhite", 248, 248, 255},
        {"gold", 255, 215, 0},
        {"goldenrod", 218, 165, 32},
        {"gray", 128, 128, 128},
        {"green", 0, 128, 0},
        {"greenyellow", 173, 255, 47},
        {"grey", 128, 128, 128},
        {"honeydew", 240, 255, 240},
        {"hotpink", 255, 105, 180},
        {"indianred", 205, 92, 92},
        {"indigo", 75, 0, 130},
        {"ivory", 255, 255, 240},
        {"khaki", 240, 230, 140},
        {"lavender", 230, 230, 250},
        {"lavenderblush", 255, 240, 245},
        {"lawngreen", 124, 252, 0},
        {"lemonchiffon", 255, 250, 205},
        {"lightblue", 173, 216, 230},
        {"lightcoral", 240, 128, 128},
        {"lightcyan", 224, 255, 255},
        {"lightgoldenrodyellow", 250, 250, 210},
        {"lightgray", 211, 211, 211},
        {"lightgreen", 144, 238, 144},
        {"lightgrey", 211, 211, 211},
        {"lightpink", 255, 182, 193},
        {"lightsalmon", 255, 160, 122},
        {"lightseagreen", 32, 178, 170},
        {"lightskyblue", 135, 206, 250},
        {"lightslategray", 119, 136, 153},
        {"lightslategrey", 119, 136, 153},
        {"lightsteelblue", 176, 196, 222},
        {"lightyellow", 255, 255, 224},
        {"lime", 0, 255, 0},
        {"limegreen", 50, 205, 50},
        {"linen", 250, 240, 230},
        {"magenta", 255, 0, 255},
        {"maroon", 128, 0, 0},
        {"mediumaquamarine", 102, 205, 170},
        {"mediumblue", 0, 0, 205},
        {"mediumorchid", 186, 85, 211},
        {"mediumpurple", 147, 112, 219},
        {"mediumseagreen", 60, 179, 113},
        {"mediumslateblue", 123, 104, 238},
        {"mediumspringgreen", 0, 250, 154},
        {"mediumturquoise", 72, 209, 204},
        {"mediumvioletred", 199, 21, 133},
        {"midnightblue", 25, 25, 112},
        {"mintcream", 245, 255, 250},
        {"mistyrose", 255, 228, 225},
        {"moccasin", 255, 228, 181},
        {"navajowhite", 255, 222, 173},
        {"navy", 0, 0, 128},
        {"oldlace", 253, 245, 230},
        {"olive", 128, 128, 0},
        {"olivedrab", 107, 142, 35},
        {"orange", 255, 165, 0},
        {"orangered", 255, 69, 0},
        {"orchid", 218, 112, 214},
        {"palegoldenrod", 238, 232, 170},
        {"palegreen", 152, 251, 152},
        {"paleturquoise", 175, 238, 238},
        {"palevioletred", 219, 112, 147},
        {"papayawhip", 255, 239, 213},
        {"peachpuff", 255, 218, 185},
        {"peru", 205, 133, 63},
        {"pink", 255, 192, 203},
        {"plum", 221, 160, 221},
        {"powderblue", 176, 224, 230},
        {"purple", 128, 0, 128},
        {"rebeccapurple", 102, 51, 153},
        {"red", 255, 0, 0},
        {"rosybrown", 188, 143, 143},
        {"royalblue", 65, 105, 225},
        {"saddlebrown", 139, 69, 19},
        {"salmon", 250, 128, 114},
        {"sandybrown", 244, 164, 96},
        {"seagreen", 46, 139, 87},
        {"seashell", 255, 245, 238},
        {"sienna", 160, 82, 45},
        {"silver", 192, 192, 192},
        {"skyblue", 135, 206, 235},
        {"slateblue", 106, 90, 205},
        {"slategray", 112, 128, 144},
        {"slategrey", 112, 128, 144},
        {"snow", 255, 250, 250},
        {"springgreen", 0, 255, 127},
        {"steelblue", 70, 130, 180},
        {"tan", 210, 180, 140},
        {"teal", 0, 128, 128},
        {"thistle", 216, 191, 216},
        {"tomato", 255, 99, 71},
        {"turquoise", 64, 224, 208},
        {"violet", 238, 130, 238},
        {"wheat", 245, 222, 179},
        {"white", 255, 255, 255},
        {"whitesmoke", 245, 245, 245},
        {"yellow", 255, 255, 0},
        {"yellowgreen", 154, 205, 50},
    };
    // Stops the build if an entry is dropped or added by accident; a missing name would otherwise
    // just go untested.
    static_assert(std::size(names) == 148);
    // Two upper-case hex digits per channel, padded with zero, to match the writer's spelling:
    // 240, 248, 255 becomes #F0F8FF, and 0, 0, 128 becomes #000080. Without the padding, navy
    // would be the four characters #0080.
    for (const auto &[name, red, green, blue] : names)
        QTest::newRow(name) << QString::fromLatin1(name) << QString::asprintf("#%02X%02X%02X", red, green, blue);
}

void TestFormats::namedColors()
{
    QFETCH(QString, name);
    QFETCH(QString, color);
    // The text is the bare name, so this also shows that names need no function or prefix around
    // them.
    QCOMPARE(Shown(ReadColor(name)), color);
}

// Published conversions (CSS Color 4's examples; OKLab's and CIE Lab's values
// of the sRGB primaries); each channel within one step.
void TestFormats::perceptualSpaces_data()
{
    // Several rows state one colour in two notations, so a wrong scale shows up in just one of
    // them. A chroma of 100% in oklch() stands for 0.4, so 64.425% is 0.2577, the number used in
    // the row above it, and both must give #FF0000.
    AddTextAndColorRows({
        {"lab, CSS example", u"lab(29.2345% 39.3825 20.0664)", "#7D2329"},
        {"lab, second CSS example", u"lab(52.2345% 40.1645 59.9971)", "#C65D06"},
        {"lch, CSS example", u"lch(29.2345% 44.2 27)", "#7D2329"},
        {"lch, second CSS example", u"lch(52.2345% 72.2 56.2)", "#C65D06"},
        {"oklab, CSS example", u"oklab(40.101% 0.1147 0.0453)", "#7D2329"},
        {"oklch, CSS example", u"oklch(40.101% 0.12332 21.555)", "#7D2329"},
        {"lab of sRGB red", u"lab(54.29 80.82 69.88)", "#FF0000"},
        {"lab of sRGB blue", u"lab(29.57% 68.29 -112.03)", "#0000FF"},
        {"lch of sRGB red", u"lch(54.29 106.84 40.85deg)", "#FF0000"},
        {"lab percentages", u"lab(50% 0% 0%)", "#777777"},
        {"lab white", u"lab(100 0 0)", "#FFFFFF"},
        {"lab lightness clamps", u"lab(150 0 0)", "#FFFFFF"},
        // CSS clamps the lightness to 0 before mapping: a chroma still shows.
        {"lab negative lightness with chroma", u"lab(-10 100 0)", "#130005"},
        {"oklab of sRGB green", u"oklab(0.86644 -0.233888 0.179498)", "#00FF00"},
        {"oklab of sRGB blue", u"oklab(0.452014 -0.032457 -0.311528)", "#0000FF"},
        {"oklch of sRGB red", u"oklch(62.8% 0.2577 29.23)", "#FF0000"},
        {"oklch percentage chroma", u"oklch(62.8% 64.425% 29.23)", "#FF0000"},
        {"oklch none", u"oklch(0.5 none none)", "#636363"},
        {"oklch black", u"oklch(0 0.2 30)", "#000000"},
        {"display-p3 grey", u"color(display-p3 0.5 0.5 0.5)", "#808080"},
        {"display-p3 of sRGB red", u"color(display-p3 0.9175 0.2003 0.1386)", "#FF0000"},
        // Outside sRGB: CSS Color 4's gamut-mapping steps worked through apart from this code.
        // Mapping to the gamut's edge without the allowance of one just noticeable difference
        // gives #00F74F for the display-p3 green and #300014 for the dark red.
        {"mapped display-p3 red", u"color(display-p3 1 0 0)", "#FF0B0C"},
        {"mapped display-p3 green", u"color(display-p3 0 1 0)", "#00FB29"},
        {"mapped oklch orange", u"oklch(0.7 0.4 40)", "#FF5C00"},
        {"mapped oklch dark blue", u"oklch(0.4 0.35 260)", "#0027C9"},
        {"mapped oklch dark red", u"oklch(20% 0.234 0.39)", "#350014"},
        {"mapped lab green", u"lab(50 -125 125)", "#008723"},
        {"mapped a98-rgb red", u"color(a98-rgb 1 0 0)", "#FF5A48"},
        {"mapped rec2020 red", u"color(rec2020 1 0 0)", "#FF494F"},
        {"mapped prophoto-rgb green", u"color(prophoto-rgb 0 1 0)", "#00F575"},
    });
}

// Parses the expected code and compares channel by channel, since a comparison as text could not
// allow for one step of difference.
void TestFormats::perceptualSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    // Kept in a variable because it is needed twice, for the check that it holds a colour and for
    // the comparison.
    const std::optional<Rgb8> read = ReadColor(text);
    // QVERIFY2 returns from the function when it fails, so the optional is not dereferenced below
    // when the text was refused.
    QVERIFY2(read, "refused");
    // The added 1 skips the # that FromHex() cannot parse. The temporary byte array lives until
    // the end of this statement, so the pointer stays valid during the call.
    const Rgb8 expected = FromHex(color.toLatin1().constData() + 1);
    // One step in every channel is allowed, no more: against #7D2329, #7E2228 passes and #7F2329
    // fails. The message gives the colour that was read.
    QVERIFY2(FurthestChannel(*read, expected) <= 1, qPrintable(Hex(*read)));
}

// All the rows name colours outside sRGB, so each one has to pass through the gamut mapping.
void TestFormats::gamutMappingKeepsLightnessAndHue_data()
{
    QTest::addColumn<QString>("text");
    // On the scale from 0 to 1, as in the number form of oklch(). A negative value also switches
    // off the hue check.
    QTest::addColumn<double>("lightness"); // OKLCh; -1 where only the chroma is checked
    QTest::addColumn<double>("hue");
    // The expected lightness and hue are simply the ones in the text, since mapping should change
    // the chroma alone. Texts in other colour spaces do not state them, so those rows hold -1
    // twice.
    QTest::newRow("oklch orange") << u"oklch(0.7 0.4 40)"_s << 0.7 << 40.0;
    QTest::newRow("oklch light green") << u"oklch(0.9 0.3 140)"_s << 0.9 << 140.0;
    QTest::newRow("oklch dark blue") << u"oklch(0.4 0.35 260)"_s << 0.4 << 260.0;
    QTest::newRow("display-p3 green") << u"color(display-p3 0 1 0)"_s << -1.0 << -1.0;
    QTest::newRow("lab green") << u"lab(50 -125 125)"_s << -1.0 << -1.0;
    QTest::newRow("srgb past both ends") << u"color(srgb 1.2 -0.1 0.5)"_s << -1.0 << -1.0;
}

// Out of gamut: chroma reduction keeps the colour's lightness and hue, where
// clipping each channel alone would shift them.
void TestFormats::gamutMappingKeepsLightnessAndHue()
{
    // The fetched types have to match the columns exactly, which is why the rows write 40.0 and
    // -1.0 rather than whole numbers.
    QFETCH(QString, text);
    QFETCH(double, lightness);
    QFETCH(double, hue);
    const std::optional<Rgb8> mapped = ReadColor(text);
    QVERIFY2(mapped, "refused");
    // Converted back from the finished 8-bit colour, so the figures include the rounding of each
    // channel as well as the mapping itself. The tolerances below leave room for both.
    const Triple oklch = OklchOf(*mapped);
    // Tests the marker from the table; a genuine lightness of 0 would still be checked.
    if (lightness >= 0) {
        // Within 0.02, so for the orange row, asked for at 0.7, anything strictly between 0.68 and
        // 0.72 passes.
        QVERIFY2(std::abs(oklch[0] - lightness) < 0.02, qPrintable(u"L "_s + QString::number(oklch[0])));
        // A plain difference in degrees, with no wrapping at 360: a hue of 359 against an expected
        // 1 would count as 358 apart. Rows should therefore keep their hue well away from 0, as
        // 40, 140 and 260 do.
        QVERIFY2(std::abs(oklch[2] - hue) < 5, qPrintable(u"h "_s + QString::number(oklch[2])));
    }
    // The search keeps as much chroma as fits, rather than falling back to grey.
    QVERIFY2(oklch[1] > 0.05, qPrintable(u"lost its colour: "_s + Hex(*mapped)));
}

// At either end of the lightness there is no room for chroma inside sRGB, so the result has to be
// exactly white or black. These checks therefore compare exact codes, unlike the tolerant test
// before.
void TestFormats::gamutMappingAtTheEnds()
{
    // Lightness at or past the ends gives white and black, whatever the chroma.
    QCOMPARE(Shown(ReadColor(u"oklch(1 0.4 40)")), u"#FFFFFF"_s);
    // Past the end rather than on it: 120% has to behave as 100% does.
    QCOMPARE(Shown(ReadColor(u"oklch(120% 0.4 40)")), u"#FFFFFF"_s);
    // The two axes of 0.4 and -0.4 amount to a chroma of about 0.57, yet at lightness 0 none of it
    // may show.
    QCOMPARE(Shown(ReadColor(u"oklab(0 0.4 -0.4)")), u"#000000"_s);
    // A huge chroma still ends, on the same colour as a merely large one.
    QCOMPARE(Shown(ReadColor(u"oklch(0.7 1e300 40)")), Shown(ReadColor(u"oklch(0.7 1e6 40)")));
}

// The exact text of every form, including the number of decimals. The writer adds decimals only
// where a shorter text would read back wrongly or too near an edge, so some rows are longer than
// their neighbours in the same form.
void TestFormats::writes_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<ColorForm>("form");
    QTest::addColumn<QString>("text");
    // A local struct, as these rows need a form next to the colour and the text.
    const struct
    {
        // Six digits without the #, so that FromHex() can take the string as it stands.
        const char *color;
        ColorForm form;
        const char16_t *text;
    } rows[] = {
        {"1E88E5", ColorForm::Hash, u"#1E88E5"},
        {"1E88E5", ColorForm::BareHex, u"1E88E5"},
        {"1E88E5", ColorForm::Rgb, u"rgb(30 136 229)"},
        {"1E88E5", ColorForm::RgbCommas, u"rgb(30, 136, 229)"},
        {"1E88E5", ColorForm::Hsl, u"hsl(208 79.3% 50.8%)"},
        {"1E88E5", ColorForm::Hwb, u"hwb(208 11.8% 10.2%)"},
        {"1E88E5", ColorForm::Oklch, u"oklch(61.8% 0.167 250.9)"},
        {"1E88E5", ColorForm::Triple, u"30, 136, 229"},
        {"1E88E5", ColorForm::UnitFloats, u"0.118, 0.533, 0.898"},
        {"1E88E5", ColorForm::Hsv, u"hsv(208 86.9% 89.8%)"},
        // 0.5 would be 127.5, on the edge between two steps.
        {"FF0080", ColorForm::UnitFloats, u"1.0, 0.0, 0.502"},
        {"FF0000", ColorForm::Hsl, u"hsl(0 100% 50%)"},
        // One decimal more: with fewer, the colour read lies a hair outside sRGB.
        {"FF0000", ColorForm::Oklch, u"oklch(62.76% 0.2575 29.23)"},
        // The shorter hsl(232 80% 50%) reads as red 25.5 exactly, and hwb(0 10% 90%) as grey 25.5.
        {"1A35E6", ColorForm::Hsl, u"hsl(232.1 80.3% 50.2%)"},
        {"1A1A1A", ColorForm::Hwb, u"hwb(0 10.2% 89.8%)"},
        {"000000", ColorForm::Hwb, u"hwb(0 0% 100%)"},
        {"FFFFFF", ColorForm::Oklch, u"oklch(100% 0 0)"},
        {"808080", ColorForm::Oklch, u"oklch(60% 0 0)"},
        {"0A0B0C", ColorForm::Hash, u"#0A0B0C"},
    };
    // Rows are added after the three columns above and stream their values in the order of those
    // columns: colour, form, text.
    for (const auto &row : rows) {
        // The name joins colour and text because one colour appears with many forms; either of
        // them alone would not tell the rows apart. addRow() formats the name like printf.
        QTest::addRow("%s %s", row.color, qPrintable(QString::fromUtf16(row.text)))
            << QString::fromLatin1(row.color) << row.form << QString::fromUtf16(row.text);
    }
}

void TestFormats::writes()
{
    QFETCH(QString, color);
    QFETCH(ColorForm, form);
    QFETCH(QString, text);
    // Compares text, not colours: a different but equally correct spelling fails too, so a
    // deliberate change of format means changing the table.
    QCOMPARE(WriteColor(form, FromHex(color.toLatin1().constData())), text);
}

// Every colour, every form: what is written reads back as the very same colour. The sanitized
// build, thirty times slower, walks a lattice that still meets 0 and 255 on every channel.
void TestFormats::everyFormReadsBackOverTheWholeCube()
{
#ifdef TINTREX_CUBE_STEP
    // The build can set a coarser step. A step of 17 visits 0, 17, 34 and so on up to 255, which
    // is 16 values per channel and 4096 colours.
    constexpr int step = TINTREX_CUBE_STEP;
#else
    // Every value of every channel: 256 cubed, or 16,777,216 colours, each in all the forms.
    constexpr int step = 1;
#endif
    // The step has to divide 255, or the loops would miss the top value: a step of 16 would end at
    // 240 and never try a full channel.
    static_assert(255 % step == 0);
    // Started before the threads are, and read after they have all been joined, so the time
    // reported covers the whole sweep.
    QElapsedTimer timer;
    timer.start();
    // Hands out slices of the cube. Each worker takes the next untaken red value and does all its
    // greens and blues, so fast threads take more slices and none waits for another.
    std::atomic<int> nextRed = 0;
    // Counted by all workers at once, hence atomic. It counts pairs of colour and form, so one
    // colour can add several.
    std::atomic<int> failures = 0;
    // One slot for each red value. A red is handled by a single worker, so no two threads touch
    // the same string and no lock is needed; the vector has its full size from the start and is
    // not resized while they run.
    std::vector<QString> firstFailure(256);
    // The body of every worker. It records mismatches instead of using QFAIL, which would return
    // from the lambda alone and not from the test. Everything is captured by reference, so the
    // threads must end before this function does.
    const auto sweep = [&] {
        // fetch_add() returns the value before adding, so no red is given out twice. Each worker
        // leaves after drawing a number past 255, which takes the counter beyond the end: with a
        // step of 1 and 8 workers it finishes at 264.
        for (int red = nextRed.fetch_add(step); red < 256; red = nextRed.fetch_add(step)) {
            for (int green = 0; green < 256; green += step) {
                for (int blue = 0; blue < 256; blue += step) {
                    // The loop variables are ints so that they can reach 256 and end the loops; an
                    // 8-bit counter would wrap to 0 and run for ever. Inside the loops the values
                    // fit the casts.
                    const Rgb8 color{std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)};
                    for (ColorForm form : AllColorForms) {
                        const QString text = WriteColor(form, color);
                        // Compares an optional with a colour. An empty optional equals no colour,
                        // so a refused text counts as a failure without a check of its own.
                        if (ReadColor(text) == color)
                            continue;
                        // The increment is on the left of the ||, so it runs for every failure,
                        // whether or not the message is kept. The message is stored just for the
                        // first failure of this red, which avoids building long strings again and
                        // again when a form is broken throughout.
                        if (failures++ == 0 || firstFailure[std::size_t(red)].isEmpty())
                            firstFailure[std::size_t(red)] = Hex(color) + u" as "_s + text + u" reads "_s
                                                             + Shown(ReadColor(text));
                    }
                }
            }
        }
    };
    // hardware_concurrency() may return 0 when the number is not known; the lower bound of 1 makes
    // sure that the sweep still runs rather than passing with no work done.
    std::vector<std::thread> workers(std::max(1u, std::thread::hardware_concurrency()));
    // The vector holds empty thread objects, and each is replaced by a running one. Assigning to a
    // thread that is still running would end the program.
    for (auto &worker : workers)
        worker = std::thread(sweep);
    // Needed before any of the results are read, and before the captured variables go out of
    // scope. Destroying a thread that has not been joined would end the program as well.
    for (auto &worker : workers)
        worker.join();
    // Both ends count, hence the added 1: 255 / 1 + 1 is 256, and 255 / 17 + 1 is 16.
    const int perChannel = 255 / step + 1;
    // The colour count reaches 16,777,216 at most, which fits an int. The line is printed whether
    // or not there were failures.
    qInfo("%d colours x %d forms written and read back in %lld ms on %d threads",
          perChannel * perChannel * perChannel, int(AllColorForms.size()), timer.elapsed(), int(workers.size()));
    // Goes through the reds in ascending order, and QFAIL returns at the first message found. As
    // each slot was filled in the order of green, blue and form, the example shown is the same on
    // every run, however the threads shared the work.
    for (const QString &failure : firstFailure) {
        if (!failure.isEmpty())
            QFAIL(qPrintable(QString::number(failures) + u" failures, for example "_s + failure));
    }
}

// What other readers make of a written text may differ from ours by their arithmetic's
// noise; so the values as written, taken exactly, must give channels inside sRGB and
// within 0.45 of the colour's own (0.3 for oklch(), as Chromium's OKLab arithmetic is
// off by up to 0.6). Greys, the multiples of 17 and a lattice through the cube.
void TestFormats::writtenValuesStayClearOfTheEdges()
{
    // Built once and used for every form, so all forms are measured on the same colours.
    std::vector<Rgb8> colors;
    // Steps of 5 from 0 to 255 give 52 values per channel. The loops add two colours for each of
    // the 52 cubed combinations, 281,216 in all, and the 256 greys bring it to 281,472.
    colors.reserve(256 + 2 * 52 * 52 * 52);
    // Every grey, not just those on the lattice, since equal channels are a special case: there is
    // no hue to derive and the saturation or chroma is 0.
    for (int v = 0; v < 256; ++v)
        colors.push_back({std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)});
    for (int red = 0; red < 256; red += 5) {
        for (int green = 0; green < 256; green += 5) {
            for (int blue = 0; blue < 256; blue += 5) {
                // The plain lattice. It contains both 0 and 255 on each channel, so the corners
                // and edges of the cube are among the colours.
                colors.push_back({std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)});
                // Uses the loop position, 0 to 51, times 17. Positions 0 to 15 give the multiples
                // of 17 up to 255; from 16 on the product wraps, so 16 gives 272 - 256 = 16 and 51
                // gives 99. As 17 and 256 have no common factor, the 52 values are all different.
                colors.push_back({std::uint8_t(red / 5 * 17 % 256), std::uint8_t(green / 5 * 17 % 256),
                                  std::uint8_t(blue / 5 * 17 % 256)});
            }
        }
    }
    // The forms whose numbers are rounded versions of something computed or scaled. The hex, rgb()
    // and triple forms write the channels as they are, so they have no distance to measure.
    const struct
    {
        ColorForm form;
        // Turns the numbers as they stand in the text into channels from 0 to 1. The lambdas
        // capture nothing and so convert to plain function pointers. Oklch divides its first
        // number by 100 as the text gives lightness as a percentage; UnitFloats already holds
        // channels and passes them through.
        Triple (*srgb)(const Triple &);
        // In steps of 255ths. It has to stay under 0.5, where rounding would tip over to the
        // neighbouring value; the difference from 0.5 is the room left for another reader's noise.
        double margin;
    } forms[] = {
        {ColorForm::Hsl, [](const Triple &v) { return HslToSrgb(v[0], v[1], v[2]); }, 0.45},
        {ColorForm::Hwb, [](const Triple &v) { return HwbToSrgb(v[0], v[1], v[2]); }, 0.45},
        {ColorForm::Hsv, [](const Triple &v) { return HsvToSrgb(v[0], v[1], v[2]); }, 0.45},
        {ColorForm::Oklch, [](const Triple &v) { return OklchToSrgb(v[0] / 100, v[1], v[2]); }, 0.3},
        {ColorForm::UnitFloats, [](const Triple &v) { return v; }, 0.45},
    };
    // Guards against the loops running short, as a test that looked at nothing would otherwise
    // pass.
    int checked = 0;
    for (const auto &[form, srgb, margin] : forms) {
        for (Rgb8 color : colors) {
            const QString text = WriteColor(form, color);
            // The unit floats have no parenthesis, so this is -1 and the slice below starts at 0,
            // taking the whole text. For the functions the slice starts just after the
            // parenthesis.
            const qsizetype open = text.indexOf(u'(');
            // Reduces each notation to numbers separated by blanks: hsl(208 79.3% 50.8%) becomes
            // 208, 79.3 and 50.8. A comma followed by a blank turns into two blanks, and skipping
            // empty parts keeps that from adding an entry.
            const QStringList parts = text.sliced(open + 1).remove(u')').remove(u'%').replace(u',', u' ')
                                          .split(u' ', Qt::SkipEmptyParts);
            // Returns on a mismatch, so the three indexed reads below stay in range. It also
            // catches a form that starts to write a fourth value, such as an alpha.
            QCOMPARE(parts.size(), 3);
            // Uses the conversion function directly instead of ReadColor(), as the reader's
            // rounding to whole channels would hide the distance being measured.
            const Triple unit = srgb({parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()});
            // An array so that the loop can walk the colour's channels alongside the computed
            // ones.
            const int channels[] = {color.red, color.green, color.blue};
            for (std::size_t i = 0; i < 3; ++i) {
                // Left unrounded on purpose. For 1E88E5 the first float is 0.118, which gives
                // 30.09, a distance of 0.09 from 30. For FF0080 the last is 0.502 and gives
                // 128.01, while 0.5 would give 127.5, a distance of 0.5 and so too far.
                const double channel = unit[i] * 255;
                // Written as the negation of what must hold, so that a NaN, for which every
                // comparison is false, fails too. The 1e-6 forgives the rounding of double
                // arithmetic at the two ends of the range and nothing more.
                if (!(channel >= -1e-6 && channel <= 255 + 1e-6 && std::abs(channel - channels[i]) <= margin))
                    QFAIL(qPrintable(Hex(color) + u" as "_s + text + u" gives "_s + QString::number(channel, 'g', 12)));
            }
            ++checked;
        }
    }
    // Five forms times 281,472 colours makes 1,407,360 checks. The 5 has to be changed along with
    // the table of forms.
    QCOMPARE(checked, 5 * int(colors.size()));
}

// Ten megabytes at once: read in one pass, refused without looking further once it cannot be a colour.
void TestFormats::longTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    // 10,485,760 characters. Where a piece is repeated, the count is divided by the length of the
    // piece, 5 for calc( or 19 for the color-mix() opening, so those texts come out at about the
    // same size.
    constexpr qsizetype size = qsizetype(10) * 1024 * 1024;
    const QString spaces(size, u' ');
    // Blanks on both sides, so the cost of skipping shows at the start and at the end of the text.
    QTest::newRow("white space around") << spaces + u"#369"_s + spaces << u"#336699"_s;
    // The comment stands between two blanks and counts for nothing: the channels are still 1, 2
    // and 3.
    QTest::newRow("a long comment inside") << u"rgb(1 /*"_s + QString(size, u'x') + u"*/ 2 3)"_s << u"#010203"_s;
    // The comment is never closed, and the end of the text ends it. The colour before it still
    // counts.
    QTest::newRow("an open comment") << u"#369 /*"_s + QString(size, u'*') << u"#336699"_s;
    // Red is a 1 with ten million zeros, far past what a double can hold, and clamps to 255. Green
    // is 0.0111 and so on, which rounds to 0.
    QTest::newRow("a long number") << u"rgb(1"_s + QString(size, u'0') + u" 0.0"_s + QString(size, u'1') + u" 0)"_s
                                   << u"#FF0000"_s;
    // A hue past the range of the number type reads as 0, so the result is the same red as hsl(0
    // 50% 50%).
    QTest::newRow("a hue of that many digits") << u"hsl(1"_s + QString(size, u'0') + u"1deg 50% 50%)"_s << u"#BF4040"_s;
    QTest::newRow("a long name") << QString(size, u'a') << u"refused"_s;
    QTest::newRow("long hex") << u"#"_s + QString(size, u'f') << u"refused"_s;
    // A valid colour comes first, so the reader has to notice what follows it and refuse the whole
    // text rather than return what it has.
    QTest::newRow("garbage after a colour") << u"#369 "_s + QString(size, u'#') << u"refused"_s;
    QTest::newRow("many commas") << u"rgb("_s + QString(size, u',') << u"refused"_s;
    // Over two million levels deep. A reader that called itself once per level without a limit
    // would run out of stack here.
    QTest::newRow("nested calc") << u"rgb("_s + u"calc("_s.repeated(size / 5) << u"refused"_s;
    // Plain parentheses nest as well as named functions do, so they need a bound of their own
    // kind.
    QTest::newRow("nested parentheses") << u"rgb(calc"_s + u"("_s.repeated(size) << u"refused"_s;
    // With the next row, pins the nesting limit from both sides: 32 levels are read and 33 are
    // refused. Changing the limit means changing both rows.
    QTest::newRow("calc, 32 deep") << u"rgb("_s + u"calc("_s.repeated(32) + u"1"_s + u")"_s.repeated(32) + u" 2 3)"_s
                                   << u"#010203"_s;
    QTest::newRow("calc, 33 deep") << u"rgb("_s + u"calc("_s.repeated(33) + u"1"_s + u")"_s.repeated(33) + u" 2 3)"_s
                                   << u"refused"_s;
    // Long but flat: about 2.6 million additions at a single level. Length alone must not count
    // against the nesting limit, and the sum of zeros gives a red of 0.
    QTest::newRow("a long sum") << u"rgb(calc(0"_s + u" + 0"_s.repeated(size / 4) + u") 2 3)"_s << u"#000203"_s;
    // Colours can nest as well as math, each color-mix() holding another as its first colour, none
    // of them ever closed.
    QTest::newRow("nested color-mix") << u"color-mix(in srgb, "_s.repeated(size / 19) << u"refused"_s;
    QTest::newRow("nested relative colours") << u"rgb(from "_s.repeated(size / 9) + u"red"_s << u"refused"_s;
    // Each level passes the channels of the one inside it through unchanged, so red comes out as
    // red after all 32. The row after it adds one level and must be refused, as with calc().
    QTest::newRow("relative colours, 32 deep") << u"rgb(from "_s.repeated(32) + u"red"_s + u" r g b)"_s.repeated(32)
                                               << u"#FF0000"_s;
    QTest::newRow("relative colours, 33 deep") << u"rgb(from "_s.repeated(33) + u"red"_s + u" r g b)"_s.repeated(33)
                                               << u"refused"_s;
    QTest::newRow("nested functions") << u"rgb("_s.repeated(size / 4) << u"refused"_s;
    // The comments must be skipped one after another, over 2.6 million of them, before the name is
    // reached.
    QTest::newRow("many comments") << u"/**/"_s.repeated(size / 4) + u"red"_s << u"#FF0000"_s;
}

// Only the result decides whether a row passes. The time is logged for a person to look at, as a
// fixed limit would depend on the machine.
void TestFormats::longTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, color);
    QElapsedTimer timer;
    timer.start();
    // Read into a variable first, so that the time printed covers reading the text and not the
    // comparison or its output.
    const QString read = Shown(ReadColor(text));
    qInfo("%lld characters read in %lld ms", qlonglong(text.size()), timer.elapsed());
    QCOMPARE(read, color);
}

// Runs the tests without creating an application object, as they do nothing but call functions.
// The moc file included below is needed because the class with Q_OBJECT is defined in a source
// file rather than a header.
QTEST_APPLESS_MAIN(TestFormats)
#include "tst_formats.moc"
