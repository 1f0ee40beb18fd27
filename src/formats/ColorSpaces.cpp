#include "ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using Matrix = std::array<Triple, 3>;

Triple Multiply(const Matrix &m, const Triple &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The published matrices: CIE XYZ (D65) and the linear RGB of sRGB and Display P3,
// the Bradford adaptation from D50 to D65, and OKLab's two steps from linear sRGB.
constexpr Matrix XyzToLinearSrgb = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix LinearP3ToXyz = {{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr Matrix D50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix LinearSrgbToLms = {{
    {0.4122214708, 0.5363325363, 0.0514459929},
    {0.2119034982, 0.6806995451, 0.1073969566},
    {0.0883024619, 0.2817188376, 0.6299787005},
}};
constexpr Matrix LmsToOklab = {{
    {0.2104542553, 0.7936177850, -0.0040720468},
    {1.9779984951, -2.4285922050, 0.4505937099},
    {0.0259040371, 0.7827717662, -0.8086757660},
}};
constexpr Matrix OklabToLms = {{
    {1.0, 0.3963377774, 0.2158037573},
    {1.0, -0.1055613458, -0.0638541728},
    {1.0, -0.0894841775, -1.2914855480},
}};
constexpr Matrix LmsToLinearSrgb = {{
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
}};
constexpr Triple D50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

constexpr double JustNoticeable = 0.02;
constexpr double ChromaPrecision = 0.0001;
constexpr double HalfAllowance = 1e-9;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The sRGB transfer curve (Display P3 shares it), extended to negative values by symmetry.
double ToLinear(double encoded)
{
    const double magnitude = std::abs(encoded);
    const double linear = magnitude <= 0.04045 ? magnitude / 12.92 : std::pow((magnitude + 0.055) / 1.055, 2.4);
    return std::copysign(linear, encoded);
}

double FromLinear(double linear)
{
    const double magnitude = std::abs(linear);
    const double encoded = magnitude <= 0.0031308 ? magnitude * 12.92 : 1.055 * std::pow(magnitude, 1 / 2.4) - 0.055;
    return std::copysign(encoded, linear);
}

Triple ToLinear(const Triple &encoded) { return {ToLinear(encoded[0]), ToLinear(encoded[1]), ToLinear(encoded[2])}; }

// The linear light at which each channel's 8-bit value steps up: reading a linear
// colour is then a search, with the same half-up rounding as the encoded value.
const std::array<double, 255> &ChannelSteps()
{
    static const std::array<double, 255> steps = [] {
        std::array<double, 255> s{};
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = ToLinear((double(i) + 0.5) / 255);
        return s;
    }();
    return steps;
}

const std::array<double, 256> &LinearOfByte()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = ToLinear(double(i) / 255);
        return t;
    }();
    return table;
}

std::uint8_t LinearToChannel(double linear)
{
    const auto &steps = ChannelSteps();
    return std::uint8_t(std::upper_bound(steps.begin(), steps.end(), linear) - steps.begin());
}

Rgb8 InGamutLinearToRgb8(const Triple &linear)
{
    return {LinearToChannel(linear[0]), LinearToChannel(linear[1]), LinearToChannel(linear[2])};
}

bool InGamut(const Triple &linear)
{
    return std::ranges::all_of(linear, [](double c) { return c >= 0 && c <= 1; });
}

Triple Clip(const Triple &linear)
{
    return {std::clamp(linear[0], 0.0, 1.0), std::clamp(linear[1], 0.0, 1.0), std::clamp(linear[2], 0.0, 1.0)};
}

Triple LinearSrgbToOklab(const Triple &linear)
{
    const Triple lms = Multiply(LinearSrgbToLms, linear);
    return Multiply(LmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}

Triple OklabToLinearSrgb(const Triple &oklab)
{
    const Triple lms = Multiply(OklabToLms, oklab);
    return Multiply(LmsToLinearSrgb, {lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2]});
}

double DeltaEOK(const Triple &first, const Triple &second)
{
    const double l = first[0] - second[0];
    const double a = first[1] - second[1];
    const double b = first[2] - second[2];
    return std::sqrt(l * l + a * a + b * b);
}

// CSS Color 4's gamut mapping into sRGB: keep lightness and hue, search the
// largest chroma whose clipped colour is within a just noticeable difference.
Rgb8 MapOklab(const Triple &oklab)
{
    const double lightness = oklab[0];
    if (!(lightness < 1)) // NaN too: a colour that cannot be placed shows as white
        return {255, 255, 255};
    if (lightness <= 0)
        return {0, 0, 0};
    const Triple origin = OklabToLinearSrgb(oklab);
    if (InGamut(origin))
        return InGamutLinearToRgb8(origin);

    const double hue = std::atan2(oklab[2], oklab[1]);
    const auto atChroma = [&](double chroma) -> Triple {
        return {lightness, chroma * std::cos(hue), chroma * std::sin(hue)};
    };
    Triple clipped = Clip(origin);
    if (DeltaEOK(LinearSrgbToOklab(clipped), oklab) < JustNoticeable)
        return InGamutLinearToRgb8(clipped);
    double low = 0;
    double high = std::hypot(oklab[1], oklab[2]);
    bool lowInGamut = true;
    while (high - low > ChromaPrecision) {
        const double chroma = (low + high) / 2;
        const Triple current = atChroma(chroma);
        const Triple linear = OklabToLinearSrgb(current);
        if (lowInGamut && InGamut(linear)) {
            low = chroma;
            continue;
        }
        clipped = Clip(linear);
        const double difference = DeltaEOK(LinearSrgbToOklab(clipped), current);
        if (difference < JustNoticeable) {
            if (JustNoticeable - difference < ChromaPrecision)
                break;
            lowInGamut = false;
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return InGamutLinearToRgb8(clipped);
}

Triple PolarToCartesian(double lightness, double chroma, double hue)
{
    const double angle = Radians(WrapHue(hue));
    return {lightness, chroma * std::cos(angle), chroma * std::sin(angle)};
}

// The common ground of HSL, HWB and HSV: channels in 0-1 from the maximum,
// the minimum and the hue, and back.
struct Extremes
{
    double max;
    double min;
    double hue; // degrees; 0 for greys
};

Extremes ExtremesOf(Rgb8 color)
{
    const double r = color.red / 255.0;
    const double g = color.green / 255.0;
    const double b = color.blue / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double range = max - min;
    double hue = 0;
    if (range > 0) {
        if (max == r)
            hue = (g - b) / range + (g < b ? 6 : 0);
        else if (max == g)
            hue = (b - r) / range + 2;
        else
            hue = (r - g) / range + 4;
    }
    return {max, min, WrapHue(hue * 60)};
}

Rgb8 Rgb8FromUnit(const Triple &encoded)
{
    return RoundChannels({encoded[0] * 255, encoded[1] * 255, encoded[2] * 255});
}

double Percent(double value) { return std::clamp(value, 0.0, 100.0) / 100; }

// A pure hue at full saturation and half lightness, each channel 0-1.
Triple PureHue(double hue)
{
    const double h = WrapHue(hue) / 30;
    const auto channel = [h](double offset) {
        const double k = std::fmod(offset + h, 12.0);
        return 0.5 - 0.5 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

} // namespace

std::uint8_t RoundChannel(double value)
{
    if (!(value >= 0))
        return 0;
    // The allowance keeps arithmetic noise from rounding an exact half down:
    // hwb(120 30% 50%) gives green 0.2 + 0.3, a hair under 127.5.
    return std::uint8_t(std::floor(std::min(value, 255.0) + 0.5 + HalfAllowance));
}

Rgb8 RoundChannels(const Triple &channels)
{
    return {RoundChannel(channels[0]), RoundChannel(channels[1]), RoundChannel(channels[2])};
}

double WrapHue(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// A saturation or lightness over 100% may leave sRGB; rounding clips it.
Triple HslToSrgb(double hue, double saturation, double lightness)
{
    const double s = std::max(saturation, 0.0) / 100;
    const double l = std::max(lightness, 0.0) / 100;
    const double spread = s * std::min(l, 1 - l);
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = l + spread * (2 * c - 1);
    return rgb;
}

// Only the lower end is held: a blackness of 150% still weighs against the whiteness.
Triple HwbToSrgb(double hue, double whiteness, double blackness)
{
    const double w = std::max(whiteness, 0.0) / 100;
    const double b = std::max(blackness, 0.0) / 100;
    if (!(w + b < 1)) {
        const double grey = w > 0 ? 1 / (1 + b / w) : 0; // no overflow from two huge values
        return {grey, grey, grey};
    }
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = c * (1 - w - b) + w;
    return rgb;
}

Triple HsvToSrgb(double hue, double saturation, double value)
{
    const double s = Percent(saturation);
    const double v = Percent(value);
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = v * (1 - s + s * c);
    return rgb;
}

Rgb8 HslToRgb8(double hue, double saturation, double lightness)
{
    return Rgb8FromUnit(HslToSrgb(hue, saturation, lightness));
}

Rgb8 HwbToRgb8(double hue, double whiteness, double blackness)
{
    return Rgb8FromUnit(HwbToSrgb(hue, whiteness, blackness));
}

Rgb8 HsvToRgb8(double hue, double saturation, double value) { return Rgb8FromUnit(HsvToSrgb(hue, saturation, value)); }

Triple HslOf(Rgb8 color)
{
    const Extremes e = ExtremesOf(color);
    const double lightness = (e.max + e.min) / 2;
    const double spread = std::min(lightness, 1 - lightness);
    const double saturation = spread > 0 ? (e.max - e.min) / (2 * spread) : 0;
    return {e.hue, saturation * 100, lightness * 100};
}

Triple HwbOf(Rgb8 color)
{
    const Extremes e = ExtremesOf(color);
    return {e.hue, e.min * 100, (1 - e.max) * 100};
}

Triple HsvOf(Rgb8 color)
{
    const Extremes e = ExtremesOf(color);
    return {e.hue, e.max > 0 ? (e.max - e.min) / e.max * 100 : 0, e.max * 100};
}

Rgb8 LabToRgb8(double lightness, double a, double b)
{
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    const double f1 = (lightness + 16) / 116;
    const double f0 = a / 500 + f1;
    const double f2 = f1 - b / 200;
    const auto inverse = [&](double f) { return f * f * f > epsilon ? f * f * f : (116 * f - 16) / kappa; };
    const Triple xyzD50 = {inverse(f0) * D50White[0],
                           (lightness > kappa * epsilon ? f1 * f1 * f1 : lightness / kappa) * D50White[1],
                           inverse(f2) * D50White[2]};
    return LinearSrgbToRgb8(Multiply(XyzToLinearSrgb, Multiply(D50ToD65, xyzD50)));
}

Rgb8 LchToRgb8(double lightness, double chroma, double hue)
{
    const Triple lab = PolarToCartesian(lightness, chroma, hue);
    return LabToRgb8(lab[0], lab[1], lab[2]);
}

Rgb8 OklabToRgb8(double lightness, double a, double b) { return MapOklab({lightness, a, b}); }

Rgb8 OklchToRgb8(double lightness, double chroma, double hue)
{
    return MapOklab(PolarToCartesian(lightness, chroma, hue));
}

Rgb8 SrgbToRgb8(Triple encoded)
{
    if (InGamut(encoded)) // the transfer curve keeps 0 and 1 where they are
        return Rgb8FromUnit(encoded);
    return MapOklab(LinearSrgbToOklab(ToLinear(encoded)));
}

Rgb8 LinearSrgbToRgb8(Triple linear)
{
    if (InGamut(linear))
        return InGamutLinearToRgb8(linear);
    return MapOklab(LinearSrgbToOklab(linear));
}

Rgb8 DisplayP3ToRgb8(Triple encoded)
{
    return LinearSrgbToRgb8(Multiply(XyzToLinearSrgb, Multiply(LinearP3ToXyz, ToLinear(encoded))));
}

Triple OklchToSrgb(double lightness, double chroma, double hue)
{
    const Triple linear = OklabToLinearSrgb(PolarToCartesian(lightness, chroma, hue));
    return {FromLinear(linear[0]), FromLinear(linear[1]), FromLinear(linear[2])};
}

namespace {

Triple OklchOfLinear(const Triple &linear)
{
    const Triple oklab = LinearSrgbToOklab(linear);
    const double chroma = std::hypot(oklab[1], oklab[2]);
    // Greys have no hue; the matrices' rounding would give them a random one.
    const double hue = chroma < 1e-6 ? 0 : WrapHue(std::atan2(oklab[2], oklab[1]) * 180 / std::numbers::pi);
    return {oklab[0], chroma, hue};
}

} // namespace

Triple OklchOf(Rgb8 color)
{
    const auto &linear = LinearOfByte();
    return OklchOfLinear({linear[color.red], linear[color.green], linear[color.blue]});
}

Triple OklchOfSrgb(const Triple &encoded) { return OklchOfLinear(ToLinear(encoded)); }
