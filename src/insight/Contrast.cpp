#include "Contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// sRGB channel to linear light, as WCAG 2.x defines it (no i/255 is 0.03928 itself).
const std::array<double, 256> &WcagLinear()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double c = double(i) / 255;
            t[i] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// APCA's screen luminance: a plain 2.4 power, and its own coefficients.
double ApcaLuminance(Rgb8 color)
{
    const auto power = [](std::uint8_t channel) { return std::pow(channel / 255.0, 2.4); };
    const double y = 0.2126729 * power(color.red) + 0.7151522 * power(color.green) + 0.0721750 * power(color.blue);
    // The toe: very dark colours are lifted for the flare a screen adds.
    constexpr double BlackThreshold = 0.022;
    return y >= BlackThreshold ? y : y + std::pow(BlackThreshold - y, 1.414);
}

} // namespace

double RelativeLuminance(Rgb8 color)
{
    const auto &linear = WcagLinear();
    return 0.2126 * linear[color.red] + 0.7152 * linear[color.green] + 0.0722 * linear[color.blue];
}

double ContrastRatio(Rgb8 first, Rgb8 second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ApcaContrast(Rgb8 text, Rgb8 background)
{
    const double yText = ApcaLuminance(text);
    const double yBackground = ApcaLuminance(background);
    if (std::abs(yBackground - yText) < 0.0005)
        return 0;
    constexpr double Scale = 1.14;
    constexpr double Offset = 0.027;
    constexpr double LowClip = 0.1;
    if (yBackground > yText) { // dark text on a light background
        const double contrast = (std::pow(yBackground, 0.56) - std::pow(yText, 0.57)) * Scale;
        return contrast < LowClip ? 0 : (contrast - Offset) * 100;
    }
    const double contrast = (std::pow(yBackground, 0.65) - std::pow(yText, 0.62)) * Scale;
    return contrast > -LowClip ? 0 : (contrast + Offset) * 100;
}

namespace {

// A grey's line is the greys, taken one by one: along OKLCh's, the channels step apart by one
// where the ratio is reached, and the grey would come out tinted.
std::optional<Readable> NearestReadableGrey(Rgb8 grey, Rgb8 fixed, double ratio)
{
    const double lightness = OklchOf(grey)[0];
    std::optional<Readable> nearest;
    for (int v = 0; v < 256; ++v) {
        const Rgb8 candidate = {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)};
        const double l = OklchOf(candidate)[0];
        if (ContrastRatio(candidate, fixed) >= ratio
            && (!nearest || std::abs(l - lightness) < std::abs(nearest->lightness - lightness)))
            nearest = Readable{candidate, l};
    }
    return nearest;
}

} // namespace

std::optional<Readable> NearestReadable(Rgb8 moving, Rgb8 fixed, double ratio)
{
    const Triple oklch = OklchOf(moving);
    const double lightness = oklch[0];
    if (ContrastRatio(moving, fixed) >= ratio)
        return Readable{moving, lightness};
    if (moving.red == moving.green && moving.green == moving.blue)
        return NearestReadableGrey(moving, fixed, ratio);
    const auto at = [&](double l) { return OklchToRgb8(l, oklch[1], oklch[2]); };
    const auto passes = [&](double l) { return ContrastRatio(at(l), fixed) >= ratio; };

    // From moving's lightness towards one end, in steps fine enough to miss no colour that
    // passes, then halving the last step down to the first lightness that does.
    const auto firstPassing = [&](double end) -> std::optional<double> {
        constexpr int Steps = 256;
        double failing = lightness;
        for (int i = 1; i <= Steps; ++i) {
            const double l = lightness + (end - lightness) * i / Steps;
            if (!passes(l)) {
                failing = l;
                continue;
            }
            double passing = l;
            for (int halving = 0; halving < 40; ++halving) {
                const double middle = (failing + passing) / 2;
                (passes(middle) ? passing : failing) = middle;
            }
            return passing;
        }
        return std::nullopt;
    };
    const std::optional<double> lighter = firstPassing(1);
    const std::optional<double> darker = firstPassing(0);
    if (!lighter && !darker)
        return std::nullopt;
    const double nearest = !darker || (lighter && *lighter - lightness <= lightness - *darker) ? *lighter : *darker;
    return Readable{at(nearest), nearest};
}
