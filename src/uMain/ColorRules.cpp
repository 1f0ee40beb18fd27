#include "ColorRules.h"

using namespace Qt::StringLiterals;

QString DisplayCode(int red, int green, int blue)
{
    return QString::asprintf("#%02X%02X%02X", red, green, blue);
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
