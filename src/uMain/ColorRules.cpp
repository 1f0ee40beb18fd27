#include "ColorRules.h"

#include "ColorFormats.h"
#include "Contrast.h"
#include "Describe.h"

#include <QCoreApplication>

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

struct Contrast
{
    Q_DECLARE_TR_FUNCTIONS(Contrast)
};

} // namespace

QString ContrastText(TColor word, TColor background, bool textColoured)
{
    const Rgb8 coloured = ToRgb8(textColoured ? word : background);
    return PairText(ToRgb8(word), ToRgb8(background)) + u'\n' + CodeAndName(coloured);
}

QString PreviewDescription(TColor text, TColor background, bool textColoured)
{
    const Rgb8 word = ToRgb8(text);
    const Rgb8 paper = ToRgb8(background);
    const QString parts = textColoured ? Contrast::tr("%1 word %2, %3 background.")
                                             .arg(CodeOf(word), NameText(word), CodeOf(paper))
                                       : Contrast::tr("%1 background %2, %3 word.")
                                             .arg(CodeOf(paper), NameText(paper), CodeOf(word));
    return Contrast::tr("%1 Contrast %2, %3")
        .arg(parts, RatioText(ContrastRatio(word, paper)), ApcaText(ApcaContrast(word, paper)));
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
