#include "ColorRules.h"

#include "ColorFormats.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

QString DisplayCode(int red, int green, int blue)
{
    return DisplayCode(RGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue)));
}

QString DisplayCode(TColor color)
{
    return WriteColor(ColorForm::Hash, ToRgb8(color));
}

QString DecimalForm(int value)
{
    return QString::number(value);
}

namespace {

// Deliberately ASCII-only: QChar's Unicode-aware case and digit rules would
// accept full-width letters and other scripts' digits.
int HexDigitValue(QStringView text, qsizetype index)
{
    if (index >= text.size())
        throw EConvertError("'' is not a valid hexadecimal digit");
    const char16_t c = text[index].unicode();
    const char16_t upper = (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
    if (upper >= u'A' && upper <= u'F')
        return upper - u'A' + 10;
    if (upper >= u'0' && upper <= u'9')
        return upper - u'0';
    throw EConvertError(u"'%1' is not a valid hexadecimal digit"_s.arg(QChar(c)).toStdString());
}

} // namespace

std::uint8_t HexPairToByte(QStringView text)
{
    const int high = HexDigitValue(text, 0);
    return std::uint8_t(high * 16 + HexDigitValue(text, 1));
}

namespace {

// sRGB channel to linear light, as WCAG 2.x defines it (no i/255 is 0.03928 itself).
double Linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(TColor color)
{
    return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) + 0.0722 * Linear(BlueOf(color));
}

} // namespace

double ContrastRatio(TColor first, TColor second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// No two 8-bit colours are exactly 7 or 4.5 apart.
QString ContrastRating(double ratio)
{
    return ratio >= 7 ? u"AAA"_s : ratio >= 4.5 ? u"AA"_s : u"fail"_s;
}

QString ContrastText(TColor text, TColor background)
{
    const double ratio = ContrastRatio(text, background);
    // Cut to a tenth with no allowance: white's luminance sums to 1.0 and black on
    // white comes out as 21 exactly, and an allowance would lift ratios just short
    // of a tenth, 4.89999999998 to 4.9.
    QString shown = QString::number(std::floor(ratio * 10) / 10, 'f', 1);
    if (shown.endsWith(u".0"))
        shown.chop(2);
    return u"Contrast %1:1, %2"_s.arg(shown, ContrastRating(ratio));
}

QString PreviewDescription(TColor text, TColor background, bool textColoured)
{
    const QString parts = textColoured ? u"%1 word, %2 background. "_s.arg(DisplayCode(text), DisplayCode(background))
                                       : u"%1 background, %2 word. "_s.arg(DisplayCode(background), DisplayCode(text));
    return parts + ContrastText(text, background);
}

QString PreviewSpeech(const QString &movedChannel, int movedValue, TColor text, TColor background, bool textColoured)
{
    const QString described = PreviewDescription(text, background, textColoured);
    return movedChannel.isEmpty() ? described : u"%1 %2. %3"_s.arg(movedChannel).arg(movedValue).arg(described);
}

std::optional<TColor> ReadHtmlCode(QStringView text)
{
    if (text.size() != 6)
        return std::nullopt;
    try {
        const std::uint8_t red = HexPairToByte(text.sliced(0, 2));
        const std::uint8_t green = HexPairToByte(text.sliced(2, 2));
        const std::uint8_t blue = HexPairToByte(text.sliced(4, 2));
        return RGB(red, green, blue);
    } catch (const EConvertError &) {
        return std::nullopt;
    }
}
