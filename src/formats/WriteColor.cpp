#include "ColorFormats.h"

#include <cmath>

namespace {

constexpr int MostDecimals = 6;
constexpr double PowersOfTen[MostDecimals + 3] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// Builds the text in place: the round trip over the whole cube writes every form
// of 16.7 million colours, so one allocation per text matters.
class Writer
{
public:
    void Add(std::string_view ascii)
    {
        for (char c : ascii)
            chars[size++] = char16_t(c);
    }

    // A value rounded to that many decimals, trailing zeros dropped down to keepDecimals.
    void AddNumber(long long scaled, int decimals, int keepDecimals = 0)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + scaled % 10);
            scaled /= 10;
        } while (scaled > 0 || count <= decimals);
        int dropped = 0;
        while (dropped < decimals - keepDecimals && digits[dropped] == '0')
            ++dropped;
        for (int i = count - 1; i >= dropped; --i) {
            if (i == decimals - 1)
                chars[size++] = u'.';
            chars[size++] = char16_t(digits[i]);
        }
    }

    QString Text() const { return QString(reinterpret_cast<const QChar *>(chars), size); }

private:
    char16_t chars[64] = {};
    qsizetype size = 0;
};

long long Scaled(double value, int decimals) { return std::llround(value * PowersOfTen[decimals]); }

double Unscaled(long long scaled, int decimals) { return double(scaled) / PowersOfTen[decimals]; }

void AddChannels(Writer &out, Rgb8 color, std::string_view separator)
{
    out.AddNumber(color.red, 0);
    out.Add(separator);
    out.AddNumber(color.green, 0);
    out.Add(separator);
    out.AddNumber(color.blue, 0);
}

void AddHex(Writer &out, Rgb8 color)
{
    constexpr char digits[] = "0123456789ABCDEF";
    for (std::uint8_t channel : {color.red, color.green, color.blue}) {
        const char pair[] = {digits[channel >> 4], digits[channel & 15]};
        out.Add({pair, 2});
    }
}

// Each channel over 255 with the fewest decimals (at least one) that read back.
void AddUnitFloats(Writer &out, Rgb8 color)
{
    const std::uint8_t channels[] = {color.red, color.green, color.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out.Add(", ");
        const double unit = channels[i] / 255.0;
        int decimals = 1;
        while (decimals < MostDecimals && RoundChannel(Unscaled(Scaled(unit, decimals), decimals) * 255) != channels[i])
            ++decimals;
        out.AddNumber(Scaled(unit, decimals), decimals, 1);
    }
}

// hsl(), hwb(), hsv() and oklch(): three measures that together make the colour,
// so one count of decimals serves all three (plus extra for the small ones).
struct Measures
{
    std::string_view name;
    Triple (*measure)(Rgb8);
    Rgb8 (*read)(const Triple &); // as ReadColor resolves the written values
    std::array<std::string_view, 3> units;
    std::array<int, 3> extraDecimals;
};

const Measures HslMeasures = {"hsl", HslOf, [](const Triple &v) { return HslToRgb8(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
const Measures HwbMeasures = {"hwb", HwbOf, [](const Triple &v) { return HwbToRgb8(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
const Measures HsvMeasures = {"hsv", HsvOf, [](const Triple &v) { return HsvToRgb8(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
// Lightness in percent, as published palettes write it; chroma runs 0-0.4.
const Measures OklchMeasures = {"oklch",
                                [](Rgb8 c) {
                                    Triple v = OklchOf(c);
                                    v[0] *= 100;
                                    return v;
                                },
                                [](const Triple &v) { return OklchToRgb8(v[0] / 100, v[1], v[2]); },
                                {"%", "", ""},
                                {0, 2, 0}};

void AddMeasures(Writer &out, const Measures &form, Rgb8 color)
{
    const Triple exact = form.measure(color);
    std::array<long long, 3> scaled{};
    int decimals = 0;
    for (;; ++decimals) {
        Triple written{};
        for (std::size_t i = 0; i < 3; ++i) {
            const int places = decimals + form.extraDecimals[i];
            scaled[i] = Scaled(exact[i], places);
            if (i == 0 && form.units[0].empty() && scaled[0] >= Scaled(360, places))
                scaled[0] = 0; // a hue rounded up to 360 is written as 0
            written[i] = Unscaled(scaled[i], places);
        }
        if (decimals == MostDecimals || form.read(written) == color)
            break;
    }
    out.Add(form.name);
    out.Add("(");
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out.Add(" ");
        out.AddNumber(scaled[i], decimals + form.extraDecimals[i]);
        out.Add(form.units[i]);
    }
    out.Add(")");
}

} // namespace

QString WriteColor(ColorForm form, Rgb8 color)
{
    Writer out;
    switch (form) {
    case ColorForm::Hash:
        out.Add("#");
        AddHex(out, color);
        break;
    case ColorForm::BareHex:
        AddHex(out, color);
        break;
    case ColorForm::Rgb:
    case ColorForm::RgbCommas:
        out.Add("rgb(");
        AddChannels(out, color, form == ColorForm::Rgb ? " " : ", ");
        out.Add(")");
        break;
    case ColorForm::Hsl:
        AddMeasures(out, HslMeasures, color);
        break;
    case ColorForm::Hwb:
        AddMeasures(out, HwbMeasures, color);
        break;
    case ColorForm::Oklch:
        AddMeasures(out, OklchMeasures, color);
        break;
    case ColorForm::Hsv:
        AddMeasures(out, HsvMeasures, color);
        break;
    case ColorForm::Triple:
        AddChannels(out, color, ", ");
        break;
    case ColorForm::UnitFloats:
        AddUnitFloats(out, color);
        break;
    }
    return out.Text();
}
