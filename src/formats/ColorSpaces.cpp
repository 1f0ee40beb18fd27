#include "ColorSpaces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Matrix = std::array<Triple, 3>;

Triple Multiply(const Matrix &m, const Triple &v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2], m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// CSS Color 4's matrices: CIE XYZ (D65) and the linear RGB of each RGB space, the
// Bradford adaptation between D50 and D65, and OKLab's two steps from XYZ, at the
// precision CSS gives them, which the browsers and colour libraries use.
constexpr Matrix XyzToLinearSrgb = {{
    {12831.0 / 3959, -329.0 / 214, -1974.0 / 3959},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {705.0 / 12673, -2585.0 / 12673, 705.0 / 667},
}};
constexpr Matrix LinearSrgbToXyz = {{
    {506752.0 / 1228815, 87881.0 / 245763, 12673.0 / 70218},
    {87098.0 / 409605, 175762.0 / 245763, 12673.0 / 175545},
    {7918.0 / 409605, 87881.0 / 737289, 1001167.0 / 1053270},
}};
constexpr Matrix LinearP3ToXyz = {{
    {608311.0 / 1250200, 189793.0 / 714400, 198249.0 / 1000160},
    {35783.0 / 156275, 247089.0 / 357200, 198249.0 / 2500400},
    {0.0, 32229.0 / 714400, 5220557.0 / 5000800},
}};
constexpr Matrix LinearA98ToXyz = {{
    {573536.0 / 994567, 263643.0 / 1420810, 187206.0 / 994567},
    {591459.0 / 1989134, 6239551.0 / 9945670, 374412.0 / 4972835},
    {53769.0 / 1989134, 351524.0 / 4972835, 4929758.0 / 4972835},
}};
constexpr Matrix LinearRec2020ToXyz = {{
    {63426534.0 / 99577255, 20160776.0 / 139408157, 47086771.0 / 278816314},
    {26158966.0 / 99577255, 0.677998071518871, 8267143.0 / 139408157},
    {0.0, 19567812.0 / 697040785, 1.0609850577107909},
}};
constexpr Matrix LinearProPhotoToXyzD50 = {{
    {0.7977666449006423, 0.13518129740053308, 0.0313477341283922},
    {0.2880748288194013, 0.711835234241873, 0.00008993693872564},
    {0.0, 0.0, 0.8251046025104602},
}};
constexpr Matrix D50ToD65 = {{
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
}};
constexpr Matrix XyzToLms = {{
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
}};
constexpr Matrix LmsToOklab = {{
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
}};
constexpr Matrix OklabToLms = {{
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
}};
constexpr Matrix LmsToXyz = {{
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
}};
// The other way, for relative colours and color-mix().
constexpr Matrix XyzToLinearP3 = {{
    {446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
    {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
    {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415},
}};
constexpr Matrix XyzToLinearA98 = {{
    {1829569.0 / 896150, -506331.0 / 896150, -308931.0 / 896150},
    {-851781.0 / 878810, 1648619.0 / 878810, 36519.0 / 878810},
    {16779.0 / 1248040, -147721.0 / 1248040, 1266979.0 / 1248040},
}};
constexpr Matrix XyzToLinearRec2020 = {{
    {30757411.0 / 17917100, -6372589.0 / 17917100, -4539589.0 / 17917100},
    {-0.666684351832489, 1.616481236634939, 467509.0 / 29648200},
    {792561.0 / 44930125, -1921689.0 / 44930125, 0.942103121235474},
}};
constexpr Matrix XyzD50ToLinearProPhoto = {{
    {1.3457868816471583, -0.25557208737979464, -0.05110186497554526},
    {-0.5446307051249019, 1.5082477428451468, 0.02052744743642139},
    {0.0, 0.0, 1.2119675456389452},
}};
constexpr Matrix D65ToD50 = {{
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
}};
constexpr Triple D50White = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

constexpr double JustNoticeable = 0.02;
constexpr double ChromaPrecision = 0.0001;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Each transfer curve extended to negative values by symmetry, as CSS does.
double Symmetric(double value, double (*curve)(double)) { return std::copysign(curve(std::abs(value)), value); }

// sRGB's curve; Display P3 shares it.
double ToLinear(double encoded)
{
    return Symmetric(encoded, [](double m) { return m <= 0.04045 ? m / 12.92 : std::pow((m + 0.055) / 1.055, 2.4); });
}

double FromLinear(double linear)
{
    return Symmetric(linear,
                     [](double m) { return m <= 0.0031308 ? m * 12.92 : 1.055 * std::pow(m, 1 / 2.4) - 0.055; });
}

double A98ToLinear(double encoded)
{
    return Symmetric(encoded, [](double m) { return std::pow(m, 563.0 / 256); });
}

double ProPhotoToLinear(double encoded)
{
    return Symmetric(encoded, [](double m) { return m <= 16.0 / 512 ? m / 16 : std::pow(m, 1.8); });
}

double Rec2020ToLinear(double encoded)
{
    return Symmetric(encoded, [](double m) { return std::pow(m, 2.4); });
}

double A98FromLinear(double linear)
{
    return Symmetric(linear, [](double m) { return std::pow(m, 256.0 / 563); });
}

double ProPhotoFromLinear(double linear)
{
    return Symmetric(linear, [](double m) { return m >= 1.0 / 512 ? std::pow(m, 1 / 1.8) : m * 16; });
}

double Rec2020FromLinear(double linear)
{
    return Symmetric(linear, [](double m) { return std::pow(m, 1 / 2.4); });
}

Triple EachChannel(const Triple &values, double (*curve)(double))
{
    return {curve(values[0]), curve(values[1]), curve(values[2])};
}

Triple ToLinear(const Triple &encoded) { return EachChannel(encoded, ToLinear); }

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

Rgb8 Rgb8FromUnit(const Triple &encoded)
{
    return RoundChannels({encoded[0] * 255, encoded[1] * 255, encoded[2] * 255});
}

bool InGamut(const Triple &channels)
{
    return std::ranges::all_of(channels, [](double c) { return c >= 0 && c <= 1; });
}

Triple Clip(const Triple &channels)
{
    return {std::clamp(channels[0], 0.0, 1.0), std::clamp(channels[1], 0.0, 1.0), std::clamp(channels[2], 0.0, 1.0)};
}

Triple XyzToOklab(const Triple &xyz)
{
    const Triple lms = Multiply(XyzToLms, xyz);
    return Multiply(LmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}

Triple OklabToXyz(const Triple &oklab)
{
    const Triple lms = Multiply(OklabToLms, oklab);
    return Multiply(LmsToXyz, {lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2]});
}

constexpr Matrix Product(const Matrix &a, const Matrix &b)
{
    Matrix m{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j)
            m[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    }
    return m;
}

// sRGB's two steps to OKLab's cone responses and back, each made one for the gamut mapping's search.
constexpr Matrix LinearSrgbToLms = Product(XyzToLms, LinearSrgbToXyz);
constexpr Matrix LmsToLinearSrgb = Product(XyzToLinearSrgb, LmsToXyz);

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

// CSS Color 4's gamut mapping into sRGB, step by step: keep lightness and hue, search the
// largest chroma whose clipped colour is within a just noticeable difference. The result is
// rounded from its encoded channels, as CSS and colorjs.io do; encoded, where the colour was
// given so, is its own, so that a channel the mapping leaves alone keeps its exact value. The
// search clips linear light, which clips where the encoded channels do and needs no curve.
Rgb8 MapToSrgb(const Triple &oklab, const Triple &linear, const Triple *encoded = nullptr)
{
    const double lightness = oklab[0];
    if (!(lightness < 1)) // NaN too: a colour that cannot be placed shows as white
        return {255, 255, 255};
    if (lightness <= 0)
        return {0, 0, 0};
    Triple clipped = Clip(linear);
    if (DeltaEOK(LinearSrgbToOklab(clipped), oklab) < JustNoticeable)
        return Rgb8FromUnit(encoded ? Clip(*encoded) : EachChannel(clipped, FromLinear));
    const double hue = std::atan2(oklab[2], oklab[1]);
    const auto atChroma = [&](double chroma) -> Triple {
        return {lightness, chroma * std::cos(hue), chroma * std::sin(hue)};
    };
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
    return Rgb8FromUnit(EachChannel(clipped, FromLinear));
}

// A colour known as linear sRGB, and as OKLab when outside it: inside read exactly, else mapped.
template <typename OklabOf>
Rgb8 LinearToRgb8(const Triple &linear, OklabOf oklabOf)
{
    if (InGamut(linear))
        return InGamutLinearToRgb8(linear);
    return MapToSrgb(oklabOf(), linear);
}

Rgb8 XyzToRgb8(const Triple &xyz)
{
    return LinearToRgb8(Multiply(XyzToLinearSrgb, xyz), [&] { return XyzToOklab(xyz); });
}

constexpr double LabKappa = 24389.0 / 27;
constexpr double LabEpsilon = 216.0 / 24389;

Triple LabToXyzD50(const Triple &lab)
{
    const double lightness = lab[0];
    const double f1 = (lightness + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const auto inverse = [&](double f) { return f * f * f > LabEpsilon ? f * f * f : (116 * f - 16) / LabKappa; };
    return {inverse(f0) * D50White[0], (lightness > LabKappa * LabEpsilon ? f1 * f1 * f1 : lightness / LabKappa) * D50White[1],
            inverse(f2) * D50White[2]};
}

Triple XyzD50ToLab(const Triple &xyz)
{
    const auto f = [](double t) { return t > LabEpsilon ? std::cbrt(t) : (LabKappa * t + 16) / 116; };
    const double f0 = f(xyz[0] / D50White[0]);
    const double f1 = f(xyz[1] / D50White[1]);
    const double f2 = f(xyz[2] / D50White[2]);
    return {116 * f1 - 16, 500 * (f0 - f1), 200 * (f1 - f2)};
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

// A pure hue at full saturation and half lightness, each channel in sixtieths (0-60): worked
// out in degrees, so that a hue in whole or few-decimal degrees gives its channels exactly.
Triple PureHue(double hue)
{
    const double degrees = WrapHue(hue);
    const auto channel = [degrees](double offset) {
        const double k = std::fmod(offset + degrees, 360.0);
        return 30 - std::max(-30.0, std::min({k - 90, 270 - k, 30.0}));
    };
    return {channel(0), channel(240), channel(120)};
}

// HSL, HWB and HSV give their channels 0-255, worked out in percent and sixtieths and
// divided once at the end, so that values whose channel is an exact half give that half
// exactly (hwb(120 30% 50%): green 127.5, which 0.2 + 0.3 in fractions misses by a hair).
// A saturation or lightness over 100% may leave sRGB; rounding clips it.
Triple HslChannels(double hue, double saturation, double lightness, bool heldAtZero = true)
{
    const double s = heldAtZero ? std::max(saturation, 0.0) : saturation;
    const double l = heldAtZero ? std::max(lightness, 0.0) : lightness;
    const double spread = s * std::min(l, 100 - l);
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = (l * 6000 + spread * (2 * c - 60)) * 255 / 600000;
    return rgb;
}

// Only the lower end is held: a blackness of 150% still weighs against the whiteness.
Triple HwbChannels(double hue, double whiteness, double blackness, bool heldAtZero = true)
{
    const double w = heldAtZero ? std::max(whiteness, 0.0) : whiteness;
    const double b = heldAtZero ? std::max(blackness, 0.0) : blackness;
    if (!(w + b < 100)) {
        const double grey = w > 0 ? 255 / (1 + b / w) : 0; // no overflow from two huge values
        return {grey, grey, grey};
    }
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = (c * (100 - w - b) + 60 * w) * 255 / 6000;
    return rgb;
}

Triple HsvChannels(double hue, double saturation, double value)
{
    const double s = std::clamp(saturation, 0.0, 100.0);
    const double v = std::clamp(value, 0.0, 100.0);
    Triple rgb = PureHue(hue);
    for (double &c : rgb)
        c = v * (6000 - s * (60 - c)) * 255 / 600000;
    return rgb;
}

Triple Unit(const Triple &channels) { return {channels[0] / 255, channels[1] / 255, channels[2] / 255}; }

// The hues that Chromium, which keeps them as floats, reads as infinite and so as 0.
constexpr double FloatOverflow = 0x1.ffffffp127;

} // namespace

// Exact: a value below a half by any amount rounds down, an exact half up.
std::uint8_t RoundChannel(double value)
{
    if (!(value >= 0))
        return 0;
    if (value >= 255)
        return 255;
    const double whole = std::floor(value);
    return std::uint8_t(value - whole >= 0.5 ? whole + 1 : whole);
}

Rgb8 RoundChannels(const Triple &channels)
{
    return {RoundChannel(channels[0]), RoundChannel(channels[1]), RoundChannel(channels[2])};
}

double WrapHue(double degrees)
{
    if (!(std::abs(degrees) < FloatOverflow))
        return 0;
    const double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

Triple HslToSrgb(double hue, double saturation, double lightness)
{
    return Unit(HslChannels(hue, saturation, lightness));
}

Triple HwbToSrgb(double hue, double whiteness, double blackness)
{
    return Unit(HwbChannels(hue, whiteness, blackness));
}

Triple HsvToSrgb(double hue, double saturation, double value) { return Unit(HsvChannels(hue, saturation, value)); }

Triple HslToSrgbUnheld(double hue, double saturation, double lightness)
{
    return Unit(HslChannels(hue, saturation, lightness, false));
}

Triple HwbToSrgbUnheld(double hue, double whiteness, double blackness)
{
    return Unit(HwbChannels(hue, whiteness, blackness, false));
}

Rgb8 HslToRgb8(double hue, double saturation, double lightness)
{
    return RoundChannels(HslChannels(hue, saturation, lightness));
}

Rgb8 HwbToRgb8(double hue, double whiteness, double blackness)
{
    return RoundChannels(HwbChannels(hue, whiteness, blackness));
}

Rgb8 HsvToRgb8(double hue, double saturation, double value) { return RoundChannels(HsvChannels(hue, saturation, value)); }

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

Rgb8 LabToRgb8(double lightness, double a, double b) { return XyzToRgb8(Multiply(D50ToD65, LabToXyzD50({lightness, a, b}))); }

Rgb8 LchToRgb8(double lightness, double chroma, double hue)
{
    const Triple lab = PolarToCartesian(lightness, chroma, hue);
    return LabToRgb8(lab[0], lab[1], lab[2]);
}

Rgb8 OklabToRgb8(double lightness, double a, double b)
{
    const Triple oklab = {lightness, a, b};
    if (!(lightness < 1)) // CSS maps from lightness 1 on to white, NaN too
        return {255, 255, 255};
    return LinearToRgb8(OklabToLinearSrgb(oklab), [&] { return oklab; });
}

Rgb8 OklchToRgb8(double lightness, double chroma, double hue)
{
    const Triple oklab = PolarToCartesian(lightness, chroma, hue);
    return OklabToRgb8(oklab[0], oklab[1], oklab[2]);
}

Rgb8 SrgbToRgb8(Triple encoded)
{
    if (InGamut(encoded)) // the transfer curve keeps 0 and 1 where they are
        return Rgb8FromUnit(encoded);
    const Triple linear = ToLinear(encoded);
    return MapToSrgb(LinearSrgbToOklab(linear), linear, &encoded);
}

Rgb8 LinearSrgbToRgb8(Triple linear)
{
    return LinearToRgb8(linear, [&] { return LinearSrgbToOklab(linear); });
}

Rgb8 DisplayP3ToRgb8(Triple encoded) { return XyzToRgb8(Multiply(LinearP3ToXyz, ToLinear(encoded))); }

Rgb8 A98RgbToRgb8(Triple encoded) { return XyzToRgb8(Multiply(LinearA98ToXyz, EachChannel(encoded, A98ToLinear))); }

Rgb8 ProPhotoRgbToRgb8(Triple encoded)
{
    return XyzToRgb8(Multiply(D50ToD65, Multiply(LinearProPhotoToXyzD50, EachChannel(encoded, ProPhotoToLinear))));
}

Rgb8 Rec2020ToRgb8(Triple encoded)
{
    return XyzToRgb8(Multiply(LinearRec2020ToXyz, EachChannel(encoded, Rec2020ToLinear)));
}

Rgb8 XyzD65ToRgb8(Triple xyz) { return XyzToRgb8(xyz); }

Rgb8 XyzD50ToRgb8(Triple xyz) { return XyzToRgb8(Multiply(D50ToD65, xyz)); }

Triple OklchToSrgb(double lightness, double chroma, double hue)
{
    return EachChannel(OklabToLinearSrgb(PolarToCartesian(lightness, chroma, hue)), FromLinear);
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

namespace {

// sRGB's channels 0-1 as hue, saturation or whiteness, and lightness or blackness, as CSS
// converts them: a hue the colour does not have (a grey's) is NaN, and a negative
// saturation, outside sRGB, turns the hue round.
double HueOfSrgb(double r, double g, double b, double max, double range)
{
    double hue = 0;
    if (max == r)
        hue = (g - b) / range + (g < b ? 6 : 0);
    else if (max == g)
        hue = (b - r) / range + 2;
    else
        hue = (r - g) / range + 4;
    return hue * 60;
}

Triple SrgbToHsl(const Triple &rgb)
{
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double lightness = (max + min) / 2;
    const double range = max - min;
    double hue = Nan;
    double saturation = 0;
    if (range != 0) {
        saturation = lightness == 0 || lightness == 1 ? 0 : (max - lightness) / std::min(lightness, 1 - lightness);
        hue = HueOfSrgb(rgb[0], rgb[1], rgb[2], max, range);
    }
    if (saturation < 0) {
        hue += 180;
        saturation = -saturation;
    }
    if (hue >= 360)
        hue -= 360;
    if (saturation <= 1e-5)
        hue = Nan;
    return {hue, saturation * 100, lightness * 100};
}

Triple SrgbToHwb(const Triple &rgb)
{
    const double max = std::max({rgb[0], rgb[1], rgb[2]});
    const double min = std::min({rgb[0], rgb[1], rgb[2]});
    const double whiteness = min;
    const double blackness = 1 - max;
    double hue = max - min != 0 ? WrapHue(HueOfSrgb(rgb[0], rgb[1], rgb[2], max, max - min)) : Nan;
    if (whiteness + blackness >= 0.99999)
        hue = Nan;
    return {hue, whiteness * 100, blackness * 100};
}

// Lab to LCh and OKLab to OKLCh: below that chroma the hue is the matrices' noise.
Triple ToPolar(const Triple &lab, double greyChroma)
{
    const double chroma = std::hypot(lab[1], lab[2]);
    const double hue = chroma <= greyChroma ? Nan : WrapHue(std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi);
    return {lab[0], chroma, hue};
}

Triple FromPolar(const Triple &lch) { return PolarToCartesian(lch[0], lch[1], std::isnan(lch[2]) ? 0 : lch[2]); }

bool InSrgbFamily(ColorSpace space)
{
    return space == ColorSpace::Rgb || space == ColorSpace::Hsl || space == ColorSpace::Hwb || space == ColorSpace::Hsv
           || space == ColorSpace::Srgb;
}

// The sRGB family: as encoded sRGB channels 0-1 and back.
Triple ToEncodedSrgb(ColorSpace space, const Triple &c)
{
    switch (space) {
    case ColorSpace::Rgb:
        return Unit(c);
    case ColorSpace::Hsl:
        return HslToSrgb(c[0], c[1], c[2]);
    case ColorSpace::Hwb:
        return HwbToSrgb(c[0], c[1], c[2]);
    case ColorSpace::Hsv:
        return HsvToSrgb(c[0], c[1], c[2]);
    default:
        return c;
    }
}

Triple FromEncodedSrgb(ColorSpace space, const Triple &c)
{
    switch (space) {
    case ColorSpace::Rgb:
        return {c[0] * 255, c[1] * 255, c[2] * 255};
    case ColorSpace::Hsl:
        return SrgbToHsl(c);
    case ColorSpace::Hwb:
    case ColorSpace::Hsv: // no CSS space; never asked for
        return SrgbToHwb(c);
    default:
        return c;
    }
}

Triple ToXyzD65(ColorSpace space, const Triple &c)
{
    switch (space) {
    case ColorSpace::Lab:
        return Multiply(D50ToD65, LabToXyzD50(c));
    case ColorSpace::Lch:
        return Multiply(D50ToD65, LabToXyzD50(FromPolar(c)));
    case ColorSpace::Oklab:
        return OklabToXyz(c);
    case ColorSpace::Oklch:
        return OklabToXyz(FromPolar(c));
    case ColorSpace::SrgbLinear:
        return Multiply(LinearSrgbToXyz, c);
    case ColorSpace::DisplayP3:
        return Multiply(LinearP3ToXyz, ToLinear(c));
    case ColorSpace::A98Rgb:
        return Multiply(LinearA98ToXyz, EachChannel(c, A98ToLinear));
    case ColorSpace::ProPhotoRgb:
        return Multiply(D50ToD65, Multiply(LinearProPhotoToXyzD50, EachChannel(c, ProPhotoToLinear)));
    case ColorSpace::Rec2020:
        return Multiply(LinearRec2020ToXyz, EachChannel(c, Rec2020ToLinear));
    case ColorSpace::XyzD65:
        return c;
    case ColorSpace::XyzD50:
        return Multiply(D50ToD65, c);
    default:
        return Multiply(LinearSrgbToXyz, ToLinear(ToEncodedSrgb(space, c)));
    }
}

Triple FromXyzD65(ColorSpace space, const Triple &xyz)
{
    switch (space) {
    case ColorSpace::Lab:
        return XyzD50ToLab(Multiply(D65ToD50, xyz));
    case ColorSpace::Lch:
        return ToPolar(XyzD50ToLab(Multiply(D65ToD50, xyz)), 0.0015);
    case ColorSpace::Oklab:
        return XyzToOklab(xyz);
    case ColorSpace::Oklch:
        return ToPolar(XyzToOklab(xyz), 4e-6);
    case ColorSpace::SrgbLinear:
        return Multiply(XyzToLinearSrgb, xyz);
    case ColorSpace::DisplayP3:
        return EachChannel(Multiply(XyzToLinearP3, xyz), FromLinear);
    case ColorSpace::A98Rgb:
        return EachChannel(Multiply(XyzToLinearA98, xyz), A98FromLinear);
    case ColorSpace::ProPhotoRgb:
        return EachChannel(Multiply(XyzD50ToLinearProPhoto, Multiply(D65ToD50, xyz)), ProPhotoFromLinear);
    case ColorSpace::Rec2020:
        return EachChannel(Multiply(XyzToLinearRec2020, xyz), Rec2020FromLinear);
    case ColorSpace::XyzD65:
        return xyz;
    case ColorSpace::XyzD50:
        return Multiply(D65ToD50, xyz);
    default:
        return FromEncodedSrgb(space, EachChannel(Multiply(XyzToLinearSrgb, xyz), FromLinear));
    }
}

} // namespace

Triple ConvertColor(ColorSpace from, ColorSpace to, const Triple &coords)
{
    if (from == to)
        return coords;
    if (InSrgbFamily(from) && InSrgbFamily(to))
        return FromEncodedSrgb(to, ToEncodedSrgb(from, coords));
    return FromXyzD65(to, ToXyzD65(from, coords));
}

Rgb8 ToRgb8(ColorSpace space, const Triple &c)
{
    switch (space) {
    case ColorSpace::Rgb:
        return RoundChannels(c);
    case ColorSpace::Hsl:
        return HslToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Hwb:
        return HwbToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Hsv:
        return HsvToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Lab:
        return LabToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Lch:
        return LchToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Oklab:
        return OklabToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Oklch:
        return OklchToRgb8(c[0], c[1], c[2]);
    case ColorSpace::Srgb:
        return SrgbToRgb8(c);
    case ColorSpace::SrgbLinear:
        return LinearSrgbToRgb8(c);
    case ColorSpace::DisplayP3:
        return DisplayP3ToRgb8(c);
    case ColorSpace::A98Rgb:
        return A98RgbToRgb8(c);
    case ColorSpace::ProPhotoRgb:
        return ProPhotoRgbToRgb8(c);
    case ColorSpace::Rec2020:
        return Rec2020ToRgb8(c);
    case ColorSpace::XyzD65:
        return XyzD65ToRgb8(c);
    case ColorSpace::XyzD50:
        return XyzD50ToRgb8(c);
    }
    return {};
}
