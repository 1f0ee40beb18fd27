// Feeds arbitrary text to the reading of a typed code and checks it against a
// deliberately plain reading that accepts exactly six ASCII hexadecimal digits.
#include "ColorRules.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace {

std::optional<TColor> ReferenceReading(const QString &text)
{
    if (text.size() != 6)
        return std::nullopt;
    std::string ascii;
    for (QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii += char(c.unicode());
    }
    unsigned channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char *first = ascii.data() + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return RGB(std::uint8_t(channels[0]), std::uint8_t(channels[1]), std::uint8_t(channels[2]));
}

void Check(const QString &text)
{
    if (ReadHtmlCode(text) != ReferenceReading(text))
        std::abort();
    if (text.size() < 2)
        return;
    const std::optional<TColor> pair = ReferenceReading(text.first(2).repeated(3));
    try {
        const int value = HexPairToByte(text);
        if (!pair || value != RedOf(*pair))
            std::abort();
    } catch (const EConvertError &error) {
        if (pair || error.what()[0] == '\0')
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // As typed into the prompt (any UTF-16, lone surrogates included) and as pasted UTF-8.
    Check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    Check(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
