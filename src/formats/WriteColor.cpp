#include "ColorFormats.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// A written value must sit well inside its channel's rounding interval, not on its edge:
// other readers' arithmetic rounds a value a hair from a half either way. Nor may it
// leave sRGB by a hair, which a reader would gamut map.
constexpr double Margin = 0.45;
// Chromium's own OKLab arithmetic is off by up to 0.6 of a step, so oklch() keeps closer.
constexpr double OklchMargin = 0.3;
constexpr double GamutAllowance = 1e-9; // in 0-1: the matrices' own rounding

bool Survives(double channel, std::uint8_t wanted, double margin = Margin)
{
    return channel >= -GamutAllowance * 255 && channel <= 255 * (1 + GamutAllowance)
           && std::abs(channel - wanted) <= margin;
}

bool Survives(const Triple &unit, Rgb8 wanted, double margin)
{
    return Survives(unit[0] * 255, wanted.red, margin) && Survives(unit[1] * 255, wanted.green, margin)
           && Survives(unit[2] * 255, wanted.blue, margin);
}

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

// Each channel over 255 with the fewest decimals (at least one) that survive.
void AddUnitFloats(Writer &out, Rgb8 color)
{
    const std::uint8_t channels[] = {color.red, color.green, color.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out.Add(", ");
        const double unit = channels[i] / 255.0;
        int decimals = 1;
        while (decimals < MostDecimals && !Survives(Unscaled(Scaled(unit, decimals), decimals) * 255, channels[i]))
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
    Triple (*srgb)(const Triple &); // the written values' exact sRGB channels, 0-1
    std::array<std::string_view, 3> units;
    std::array<int, 3> extraDecimals;
    Triple (*measureInside)(Rgb8) = nullptr; // for forms that can leave sRGB
    double margin = Margin;
};

const Measures HslMeasures = {"hsl", HslOf, [](const Triple &v) { return HslToSrgb(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
const Measures HwbMeasures = {"hwb", HwbOf, [](const Triple &v) { return HwbToSrgb(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
const Measures HsvMeasures = {"hsv", HsvOf, [](const Triple &v) { return HsvToSrgb(v[0], v[1], v[2]); },
                              {"", "%", "%"}, {0, 0, 0}};
// Lightness in percent, as published palettes write it; chroma runs 0-0.4.
const Measures OklchMeasures = {"oklch",
                                [](Rgb8 c) {
                                    Triple v = OklchOf(c);
                                    v[0] *= 100;
                                    return v;
                                },
                                [](const Triple &v) { return OklchToSrgb(v[0] / 100, v[1], v[2]); },
                                {"%", "", ""},
                                {0, 2, 0},
                                [](Rgb8 c) {
                                    // Channels at 0 or 255 pulled a fifth of a step inside.
                                    Triple unit{};
                                    const std::uint8_t channels[] = {c.red, c.green, c.blue};
                                    for (std::size_t i = 0; i < 3; ++i)
                                        unit[i] = (channels[i] == 0 ? 0.2 : channels[i] == 255 ? 254.8 : channels[i]) / 255;
                                    Triple v = OklchOfSrgb(unit);
                                    v[0] *= 100;
                                    return v;
                                },
                                OklchMargin};

std::array<long long, 3> Nearest(const Measures &form, const Triple &exact, int decimals)
{
    std::array<long long, 3> scaled{};
    for (std::size_t i = 0; i < 3; ++i)
        scaled[i] = Scaled(exact[i], decimals + form.extraDecimals[i]);
    return scaled;
}

// The values at that many decimals, if they survive: the nearest to the colour's own
// measures, or for a colour on sRGB's edge, whose nearest values may lie a hair outside,
// the nearest to a point a little inside.
std::optional<std::array<long long, 3>> Written(const Measures &form, Rgb8 color, int decimals)
{
    const auto survives = [&](const std::array<long long, 3> &scaled) {
        Triple written{};
        for (std::size_t i = 0; i < 3; ++i) {
            written[i] = Unscaled(scaled[i], decimals + form.extraDecimals[i]);
            if (i == 0 && form.units[0].empty() && written[0] >= 360)
                written[0] = 0; // a hue rounded up to 360 is written as 0
        }
        return Survives(form.srgb(written), color, form.margin);
    };
    const std::array<long long, 3> nearest = Nearest(form, form.measure(color), decimals);
    if (survives(nearest))
        return nearest;
    if (form.measureInside) {
        const std::array<long long, 3> inside = Nearest(form, form.measureInside(color), decimals);
        if (survives(inside))
            return inside;
    }
    return std::nullopt;
}

void AddMeasures(Writer &out, const Measures &form, Rgb8 color)
{
    int decimals = 0;
    std::optional<std::array<long long, 3>> scaled = Written(form, color, decimals);
    while (!scaled && decimals < MostDecimals)
        scaled = Written(form, color, ++decimals);
    if (!scaled) // not met by any 8-bit colour; the nearest values still read back here
        scaled = Nearest(form, form.measure(color), decimals);
    out.Add(form.name);
    out.Add("(");
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0)
            out.Add(" ");
        const int places = decimals + form.extraDecimals[i];
        long long value = (*scaled)[i];
        if (i == 0 && form.units[0].empty() && value >= Scaled(360, places))
            value = 0;
        out.AddNumber(value, places);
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
