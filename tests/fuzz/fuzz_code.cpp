// Feeds arbitrary text to the reading of a typed code and checks it against a
// deliberately plain reading that accepts exactly six ASCII hexadecimal digits;
// then to the reading of every colour form, and writes a colour taken from the
// input in one of the forms, which must read back as that colour and whose values,
// taken exactly, must give channels inside sRGB and near the colour's own.
#include "ColorFormats.h"
#include "ColorRules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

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

// No fault (the sanitizers watch every conversion into a channel), and a text
// reads the same whatever white space surrounds it.
void CheckColorForms(const QString &text)
{
    if (ReadColor(text) != ReadColor(u" \t"_s + text + u"\n"_s))
        std::abort();
}

// The numbers in a written text, as written: no rounding of ours between.
std::vector<double> NumbersIn(const QString &text)
{
    const std::string ascii = text.toStdString();
    std::vector<double> numbers;
    for (const char *at = ascii.data(), *end = at + ascii.size(); at < end;) {
        double value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error == std::errc()) {
            numbers.push_back(value);
            at = next;
        } else {
            ++at;
        }
    }
    return numbers;
}

// A form's values as exact sRGB channels 0-1, and how near each must come to the colour's
// own: 0.45 of a step, 0.3 for oklch(); the hex and whole-number forms are exact anyway.
struct Exactly
{
    ColorForm form;
    Triple (*srgb)(const Triple &);
    double margin;
};

const Exactly ExactForms[] = {
    {ColorForm::Hsl, [](const Triple &v) { return HslToSrgb(v[0], v[1], v[2]); }, 0.45},
    {ColorForm::Hwb, [](const Triple &v) { return HwbToSrgb(v[0], v[1], v[2]); }, 0.45},
    {ColorForm::Hsv, [](const Triple &v) { return HsvToSrgb(v[0], v[1], v[2]); }, 0.45},
    {ColorForm::Oklch, [](const Triple &v) { return OklchToSrgb(v[0] / 100, v[1], v[2]); }, 0.3},
    {ColorForm::UnitFloats, [](const Triple &v) { return v; }, 0.45},
};

void CheckWrittenForm(const std::uint8_t *data, std::size_t size)
{
    if (size < 4)
        return;
    const Rgb8 color{data[0], data[1], data[2]};
    const ColorForm form = AllColorForms[data[3] % AllColorForms.size()];
    const QString text = WriteColor(form, color);
    if (ReadColor(text) != color)
        std::abort();
    for (const Exactly &exactly : ExactForms) {
        if (exactly.form != form)
            continue;
        const std::vector<double> numbers = NumbersIn(text);
        if (numbers.size() != 3)
            std::abort();
        const Triple unit = exactly.srgb({numbers[0], numbers[1], numbers[2]});
        const int channels[] = {color.red, color.green, color.blue};
        for (std::size_t i = 0; i < 3; ++i) {
            const double channel = unit[i] * 255;
            if (!(channel >= -1e-6 && channel <= 255 + 1e-6 && std::abs(channel - channels[i]) <= exactly.margin))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // As typed into the prompt (any UTF-16, lone surrogates included) and as pasted UTF-8.
    Check(QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2)));
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Check(utf8);
    CheckColorForms(utf8);
    CheckWrittenForm(data, size);
    return 0;
}
