#include "ColorFormats.h"
#include "CssMath.h"
#include "CssTokens.h"
#include "NamedColors.h"

#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace {

// ASCII only, so that look-alike digits and letters are refused.
int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA without the "#"; the alpha is read by HexAlpha.
std::optional<Rgb8> HexColor(QStringView digits)
{
    const qsizetype size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return std::nullopt;
    int values[8] = {};
    for (qsizetype i = 0; i < size; ++i) {
        values[i] = HexValue(digits[i].unicode());
        if (values[i] < 0)
            return std::nullopt;
    }
    if (size <= 4)
        return Rgb8{std::uint8_t(values[0] * 17), std::uint8_t(values[1] * 17), std::uint8_t(values[2] * 17)};
    return Rgb8{std::uint8_t(values[0] * 16 + values[1]), std::uint8_t(values[2] * 16 + values[3]),
                std::uint8_t(values[4] * 16 + values[5])};
}

// A valid code's alpha, 0-1.
double HexAlpha(QStringView digits)
{
    if (digits.size() == 4)
        return HexValue(digits[3].unicode()) * 17 / 255.0;
    if (digits.size() == 8)
        return (HexValue(digits[6].unicode()) * 16 + HexValue(digits[7].unicode())) / 255.0;
    return 1;
}

bool IsNone(const Token &token) { return token.kind == TokenKind::Ident && IsNamed(token.name, u"none"); }

// A colour as read, before it is brought to 8 bits: in its notation's space, with its
// alpha, which color-mix() weighs by and which is then dropped.
struct Color
{
    ColorSpace space;
    Triple coords;
    double alpha = 1; // NaN for none, which a mix takes from the other colour
    std::array<bool, 3> missing{}; // none, read as 0 but taken from the other colour in a mix
};

std::array<bool, 3> Missing(const std::array<Token, 3> &values)
{
    return {IsNone(values[0]), IsNone(values[1]), IsNone(values[2])};
}

// Colours nested inside colours, by "from" and color-mix(), past this are refused, so that
// the work stays linear in the text.
constexpr int DeepestColors = 32;

std::optional<Color> ReadOneColor(CssTokens &tokens, const Token &first, int depth);

// A function's arguments: three values and the alpha, either separated by commas (the
// legacy form) or by white space with the alpha after "/".
struct Arguments
{
    std::array<Token, 3> values;
    bool commas = false;
    double alpha = 1;
    bool relative = false;
};

bool IsValue(const Token &token)
{
    return token.kind == TokenKind::Number || token.kind == TokenKind::Percentage
           || token.kind == TokenKind::Dimension || token.kind == TokenKind::Ident;
}

// 0-1; none, in the modern form only, as NaN.
std::optional<double> Alpha(const Token &token, bool commas)
{
    if (token.kind == TokenKind::Number)
        return std::clamp(token.value, 0.0, 1.0);
    if (token.kind == TokenKind::Percentage)
        return std::clamp(token.value / 100, 0.0, 1.0);
    if (!commas && IsNone(token))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

// What follows a value copied out of a style sheet: "!important", then ";".
// token is the first token after the value.
bool EndsDeclaration(CssTokens &tokens, Token token)
{
    if (token.kind == TokenKind::Bang) {
        const Token word = tokens.Next();
        if (word.kind != TokenKind::Ident || !IsNamed(word.name, u"important"))
            return false;
        token = tokens.Next();
    }
    if (token.kind == TokenKind::Semicolon)
        token = tokens.Next();
    return token.kind == TokenKind::End;
}

Token NumberToken(double value)
{
    Token token;
    token.kind = TokenKind::Number;
    token.value = value;
    return token;
}

// A math function read to the value it gives, and a relative colour's channel keyword
// to its number; any other token as it is.
Token Evaluated(const Token &token, CssTokens &tokens, const ChannelKeywords *keywords)
{
    if (token.kind == TokenKind::Ident && keywords) {
        if (const std::optional<double> channel = keywords->Find(token.name))
            return NumberToken(*channel);
    }
    if (token.kind != TokenKind::Function)
        return token;
    Token refused;
    refused.kind = TokenKind::Other;
    return ReadMathFunction(token.name, tokens, keywords).value_or(refused);
}

// From token, the first, to the function's ")", or the text's end, which closes it as CSS
// allows. Commas only where the notation has the legacy form.
std::optional<Arguments> ReadArguments(CssTokens &tokens, Token token, bool commasAllowed,
                                       const ChannelKeywords *keywords)
{
    Arguments args;
    token = Evaluated(token, tokens, keywords);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!IsValue(token))
            return std::nullopt;
        args.values[i] = token;
        token = tokens.Next();
        if (i == 0)
            args.commas = token.kind == TokenKind::Comma;
        if (i < 2 && args.commas) {
            if (token.kind != TokenKind::Comma)
                return std::nullopt;
            token = tokens.Next();
        }
        if (i < 2)
            token = Evaluated(token, tokens, keywords);
    }
    if (keywords) {
        args.alpha = keywords->values[3];
        args.relative = true;
    }
    if (token.kind == (args.commas ? TokenKind::Comma : TokenKind::Slash)) {
        const std::optional<double> alpha = Alpha(Evaluated(tokens.Next(), tokens, keywords), args.commas);
        if (!alpha)
            return std::nullopt;
        args.alpha = *alpha;
        token = tokens.Next();
    }
    if (token.kind != TokenKind::End && token.kind != TokenKind::Close)
        return std::nullopt;
    if (args.commas && (!commasAllowed || keywords || std::ranges::any_of(args.values, IsNone)))
        return std::nullopt;
    return args;
}

// A number, a percentage (100% counts as full) or, where allowed, none (0).
std::optional<double> Amount(const Token &token, double full)
{
    if (token.kind == TokenKind::Number)
        return token.value;
    if (token.kind == TokenKind::Percentage) // where 100% is 100 the value stays as written
        return full == 100 ? token.value : token.value * full / 100;
    if (IsNone(token))
        return 0.0;
    return std::nullopt;
}

std::optional<double> Hue(const Token &token)
{
    if (token.kind == TokenKind::Number)
        return token.value;
    if (IsNone(token))
        return 0.0;
    return AngleInDegrees(token);
}

// Chroma, a and b have no upper limit in CSS; beyond this any colour is far
// outside every gamut, and the bound keeps the arithmetic finite.
double Bounded(double value) { return std::clamp(value, -1e6, 1e6); }

// What each notation is: its space, whether it has the legacy comma form (only rgb() and
// hsl() do, and hsv(), written like hsl()), its channel keywords in a relative colour,
// and how 100% reads for each value.
struct Notation
{
    std::u16string_view name;
    ColorSpace space;
    bool commasAllowed;
    std::array<std::u16string_view, 3> keywords;
    std::array<double, 3> full;
};

// The function's arguments, with "from <colour>" first in a relative colour; for color(),
// the space's name comes between, and is read by spaceOf.
std::optional<Arguments> ReadFunctionArguments(CssTokens &tokens, Notation &notation, int depth,
                                               bool (*spaceOf)(const Token &, Notation &) = nullptr)
{
    Token token = tokens.Next();
    std::optional<Color> origin;
    if (token.kind == TokenKind::Ident && IsNamed(token.name, u"from")) {
        origin = ReadOneColor(tokens, tokens.Next(), depth + 1);
        if (!origin)
            return std::nullopt;
        token = tokens.Next();
    }
    if (spaceOf) {
        if (!spaceOf(token, notation))
            return std::nullopt;
        token = tokens.Next();
    }
    if (!origin)
        return ReadArguments(tokens, token, notation.commasAllowed, nullptr);
    if (notation.keywords[0].empty()) // hsv() is no CSS colour and has no relative form
        return std::nullopt;
    Triple channels = ConvertColor(origin->space, notation.space, origin->coords);
    const std::size_t hueAt = notation.space == ColorSpace::Lch || notation.space == ColorSpace::Oklch ? 2 : 0;
    if (notation.keywords[hueAt] == u"h")
        channels[hueAt] = WrapHue(channels[hueAt]); // a grey's, NaN, too: 0
    ChannelKeywords keywords{{notation.keywords[0], notation.keywords[1], notation.keywords[2], u"alpha"}, {}};
    for (std::size_t i = 0; i < 3; ++i)
        keywords.values[i] = channels[i];
    keywords.values[3] = std::isnan(origin->alpha) ? 0 : origin->alpha;
    return ReadArguments(tokens, token, false, &keywords);
}

std::optional<Color> Rgb(CssTokens &tokens, Notation notation, int depth)
{
    const std::optional<Arguments> read = ReadFunctionArguments(tokens, notation, depth);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const auto kind = args.values[0].kind;
    Triple channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Token &value = args.values[i];
        // The legacy form takes all numbers or all percentages.
        if (args.commas && value.kind != kind)
            return std::nullopt;
        const std::optional<double> channel = Amount(value, 255);
        if (!channel)
            return std::nullopt;
        channels[i] = args.relative ? *channel : std::clamp(*channel, 0.0, 255.0); // as Chromium holds them
    }
    return Color{ColorSpace::Rgb, channels, args.alpha, Missing(args.values)};
}

Triple Scaled255(const Triple &unit) { return {unit[0] * 255, unit[1] * 255, unit[2] * 255}; }

// hsl(), hwb() and hsv(): a hue, then two percentages (plain numbers too in the modern form).
std::optional<Color> HueBased(CssTokens &tokens, Notation notation, int depth)
{
    const std::optional<Arguments> read = ReadFunctionArguments(tokens, notation, depth);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const std::optional<double> hue = Hue(args.values[0]);
    const Token &first = args.values[1];
    const Token &second = args.values[2];
    if (args.commas && (first.kind != TokenKind::Percentage || second.kind != TokenKind::Percentage))
        return std::nullopt;
    const std::optional<double> x = Amount(first, 100);
    const std::optional<double> y = Amount(second, 100);
    if (!hue || !x || !y)
        return std::nullopt;
    // A relative colour's values are kept below 0 too, and the sRGB colour they give is clipped.
    if (args.relative && notation.space == ColorSpace::Hsl)
        return Color{ColorSpace::Rgb, Scaled255(HslToSrgbUnheld(*hue, Bounded(*x), Bounded(*y))), args.alpha};
    if (args.relative && notation.space == ColorSpace::Hwb)
        return Color{ColorSpace::Rgb, Scaled255(HwbToSrgbUnheld(*hue, Bounded(*x), Bounded(*y))), args.alpha};
    // As Chromium holds them, for the keywords and mixes they make.
    const double low = notation.space == ColorSpace::Hsv ? -1e6 : 0;
    return Color{notation.space, {WrapHue(*hue), std::max(Bounded(*x), low), std::max(Bounded(*y), low)}, args.alpha,
                 Missing(args.values)};
}

// lab(), lch(), oklab() and oklch(): lightness held to its range, chroma to 0 and up.
std::optional<Color> PerceptualColor(CssTokens &tokens, Notation notation, int depth)
{
    const std::optional<Arguments> read = ReadFunctionArguments(tokens, notation, depth);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const bool polar = notation.space == ColorSpace::Lch || notation.space == ColorSpace::Oklch;
    const std::optional<double> lightness = Amount(args.values[0], notation.full[0]);
    const std::optional<double> second = Amount(args.values[1], notation.full[1]);
    const std::optional<double> third = polar ? Hue(args.values[2]) : Amount(args.values[2], notation.full[2]);
    if (!lightness || !second || !third)
        return std::nullopt;
    const double l = std::clamp(*lightness, 0.0, notation.full[0]);
    if (polar)
        return Color{notation.space, {l, std::clamp(*second, 0.0, 1e6), WrapHue(*third)}, args.alpha, Missing(args.values)};
    return Color{notation.space, {l, Bounded(*second), Bounded(*third)}, args.alpha, Missing(args.values)};
}

// The spaces color() and color-mix() name; "xyz" is D65.
struct NamedSpace
{
    std::u16string_view name;
    ColorSpace space;
};
constexpr NamedSpace PredefinedSpaces[] = {
    {u"srgb", ColorSpace::Srgb},           {u"srgb-linear", ColorSpace::SrgbLinear}, {u"display-p3", ColorSpace::DisplayP3},
    {u"a98-rgb", ColorSpace::A98Rgb},      {u"prophoto-rgb", ColorSpace::ProPhotoRgb}, {u"rec2020", ColorSpace::Rec2020},
    {u"xyz", ColorSpace::XyzD65},          {u"xyz-d65", ColorSpace::XyzD65},        {u"xyz-d50", ColorSpace::XyzD50},
};

const NamedSpace *FindSpace(const Token &token, std::span<const NamedSpace> spaces)
{
    if (token.kind != TokenKind::Ident)
        return nullptr;
    const auto found = std::ranges::find_if(spaces, [&](const NamedSpace &s) { return IsNamed(token.name, s.name); });
    return found == spaces.end() ? nullptr : &*found;
}

// color(space r g b [/ alpha]) in every space CSS Color 4 predefines.
std::optional<Color> ColorFunction(CssTokens &tokens, Notation notation, int depth)
{
    const std::optional<Arguments> args =
        ReadFunctionArguments(tokens, notation, depth, [](const Token &token, Notation &n) {
            const NamedSpace *found = FindSpace(token, PredefinedSpaces);
            if (!found)
                return false;
            n.space = found->space;
            const bool xyz = found->space == ColorSpace::XyzD65 || found->space == ColorSpace::XyzD50;
            n.keywords = xyz ? std::array<std::u16string_view, 3>{u"x", u"y", u"z"}
                             : std::array<std::u16string_view, 3>{u"r", u"g", u"b"};
            return true;
        });
    if (!args)
        return std::nullopt;
    Triple channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> channel = Amount(args->values[i], 1);
        if (!channel)
            return std::nullopt;
        channels[i] = Bounded(*channel);
    }
    return Color{notation.space, channels, args->alpha, Missing(args->values)};
}

// What each of a space's three components is, so that a component left out (none) is
// taken over into the space a mix is made in where that space has one of its kind.
enum class Component { Red, Green, Blue, Lightness, Colourfulness, Hue, OpponentA, OpponentB, Other };

std::array<Component, 3> ComponentsOf(ColorSpace space)
{
    using enum Component;
    switch (space) {
    case ColorSpace::Hsl:
        return {Hue, Colourfulness, Lightness};
    case ColorSpace::Hwb:
    case ColorSpace::Hsv:
        return {Hue, Other, Other};
    case ColorSpace::Lab:
    case ColorSpace::Oklab:
        return {Lightness, OpponentA, OpponentB};
    case ColorSpace::Lch:
    case ColorSpace::Oklch:
        return {Lightness, Colourfulness, Hue};
    default:
        return {Red, Green, Blue};
    }
}

// The colour in space, NaN where it has no value: left out, or a grey's hue.
Triple ForMixing(const Color &color, ColorSpace space)
{
    Triple converted = ConvertColor(color.space, space, color.coords);
    if (color.space == space) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (color.missing[i])
                converted[i] = std::numeric_limits<double>::quiet_NaN();
        }
        return converted;
    }
    const std::array<Component, 3> from = ComponentsOf(color.space);
    const std::array<Component, 3> to = ComponentsOf(space);
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (color.missing[i] && from[i] == to[j] && to[j] != Component::Other)
                converted[j] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    return converted;
}

// color-mix([in space [hue method],] colour [percentage], colour [percentage]), as CSS
// Color 5 mixes: percentages made to sum to 100%, premultiplied by alpha, a hue that one
// colour lacks taken from the other.
std::optional<Color> ColorMix(CssTokens &tokens, Notation /*notation*/, int depth)
{
    constexpr NamedSpace MixSpaces[] = {
        {u"srgb", ColorSpace::Srgb},       {u"srgb-linear", ColorSpace::SrgbLinear}, {u"display-p3", ColorSpace::DisplayP3},
        {u"a98-rgb", ColorSpace::A98Rgb},  {u"prophoto-rgb", ColorSpace::ProPhotoRgb}, {u"rec2020", ColorSpace::Rec2020},
        {u"xyz", ColorSpace::XyzD65},      {u"xyz-d65", ColorSpace::XyzD65},        {u"xyz-d50", ColorSpace::XyzD50},
        {u"lab", ColorSpace::Lab},         {u"oklab", ColorSpace::Oklab},           {u"hsl", ColorSpace::Hsl},
        {u"hwb", ColorSpace::Hwb},         {u"lch", ColorSpace::Lch},               {u"oklch", ColorSpace::Oklch},
    };
    // Without "in space," the colours are mixed in OKLab, as Chromium does.
    CssTokens start = tokens;
    Token token = tokens.Next();
    const NamedSpace *space = &*std::ranges::find(MixSpaces, ColorSpace::Oklab, &NamedSpace::space);
    if (token.kind == TokenKind::Ident && IsNamed(token.name, u"in")) {
        space = FindSpace(tokens.Next(), MixSpaces);
        if (!space)
            return std::nullopt;
        token = tokens.Next();
    } else {
        tokens = start;
        token.kind = TokenKind::Comma;
    }
    const int hueAt = space->space == ColorSpace::Hsl || space->space == ColorSpace::Hwb ? 0
                      : space->space == ColorSpace::Lch || space->space == ColorSpace::Oklch ? 2
                                                                                            : -1;
    enum class HueMethod { Shorter, Longer, Increasing, Decreasing } method = HueMethod::Shorter;
    if (hueAt >= 0 && token.kind == TokenKind::Ident) {
        const std::u16string_view names[] = {u"shorter", u"longer", u"increasing", u"decreasing"};
        const auto *found = std::ranges::find_if(names, [&](std::u16string_view n) { return IsNamed(token.name, n); });
        const Token hue = tokens.Next();
        if (found == std::end(names) || hue.kind != TokenKind::Ident || !IsNamed(hue.name, u"hue"))
            return std::nullopt;
        method = HueMethod(found - std::begin(names));
        token = tokens.Next();
    }
    if (token.kind != TokenKind::Comma)
        return std::nullopt;
    // Each colour with its percentage before or after it; 0-100%.
    std::optional<Color> colors[2];
    std::optional<double> shares[2];
    for (std::size_t i = 0; i < 2; ++i) {
        token = tokens.Next();
        const auto percentage = [&](const Token &t) -> std::optional<double> {
            const Token value = t.kind == TokenKind::Function && IsMathFunction(t.name) ? Evaluated(t, tokens, nullptr) : t;
            if (value.kind != TokenKind::Percentage || !(value.value >= 0 && value.value <= 100))
                return std::nullopt;
            return value.value;
        };
        if (token.kind == TokenKind::Percentage || (token.kind == TokenKind::Function && IsMathFunction(token.name))) {
            shares[i] = percentage(token);
            if (!shares[i])
                return std::nullopt;
            token = tokens.Next();
        }
        colors[i] = ReadOneColor(tokens, token, depth + 1);
        if (!colors[i])
            return std::nullopt;
        token = tokens.Next();
        if (!shares[i] && (token.kind == TokenKind::Percentage || token.kind == TokenKind::Function)) {
            shares[i] = percentage(token);
            if (!shares[i])
                return std::nullopt;
            token = tokens.Next();
        }
        if (token.kind != (i == 0 ? TokenKind::Comma : TokenKind::Close) && !(i == 1 && token.kind == TokenKind::End))
            return std::nullopt;
    }
    if (!shares[0] && !shares[1])
        shares[0] = shares[1] = 50.0;
    else if (!shares[1])
        shares[1] = 100 - *shares[0];
    else if (!shares[0])
        shares[0] = 100 - *shares[1];
    // Two shares of 0% mix half and half, to a transparent colour.
    const double sum = *shares[0] + *shares[1];
    const double weights[2] = {sum > 0 ? *shares[0] / sum : 0.5, sum > 0 ? *shares[1] / sum : 0.5};
    Triple a = ForMixing(*colors[0], space->space);
    Triple b = ForMixing(*colors[1], space->space);
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::isnan(a[i]))
            a[i] = b[i];
        if (std::isnan(b[i]))
            b[i] = a[i];
        if (std::isnan(a[i]))
            a[i] = b[i] = 0;
    }
    if (hueAt >= 0) {
        double &h1 = a[std::size_t(hueAt)];
        double &h2 = b[std::size_t(hueAt)];
        h1 = WrapHue(h1);
        h2 = WrapHue(h2);
        const double turn = h2 - h1;
        switch (method) {
        case HueMethod::Shorter:
            (turn > 180 ? h1 : h2) += turn > 180 || turn < -180 ? 360 : 0;
            break;
        case HueMethod::Longer:
            if (turn > 0 && turn < 180)
                h1 += 360;
            else if (turn > -180 && turn <= 0)
                h2 += 360;
            break;
        case HueMethod::Increasing:
            h2 += h2 < h1 ? 360 : 0;
            break;
        case HueMethod::Decreasing:
            h1 += h1 < h2 ? 360 : 0;
            break;
        }
    }
    double opacities[2] = {colors[0]->alpha, colors[1]->alpha};
    if (std::isnan(opacities[0]))
        opacities[0] = opacities[1];
    if (std::isnan(opacities[1]))
        opacities[1] = opacities[0];
    if (std::isnan(opacities[0]))
        opacities[0] = opacities[1] = 1; // both left out: weighed alike
    const double alphas[2] = {opacities[0] * weights[0], opacities[1] * weights[1]};
    const double alpha = alphas[0] + alphas[1];
    Triple mixed{};
    // Wholly transparent, the premultiplied values are all 0, as Chromium leaves them.
    for (std::size_t i = 0; i < 3; ++i) {
        if (int(i) == hueAt)
            mixed[i] = a[i] * weights[0] + b[i] * weights[1];
        else
            mixed[i] = alpha > 0 ? (a[i] * alphas[0] + b[i] * alphas[1]) / alpha : 0;
    }
    return Color{space->space, mixed, alpha * std::min(sum / 100, 1.0)};
}

using Reader = std::optional<Color> (*)(CssTokens &tokens, Notation notation, int depth);

constexpr struct
{
    Notation notation;
    Reader read;
} Notations[] = {
    {{u"rgb", ColorSpace::Rgb, true, {u"r", u"g", u"b"}, {255, 255, 255}}, Rgb},
    {{u"rgba", ColorSpace::Rgb, true, {u"r", u"g", u"b"}, {255, 255, 255}}, Rgb},
    {{u"hsl", ColorSpace::Hsl, true, {u"h", u"s", u"l"}, {0, 100, 100}}, HueBased},
    {{u"hsla", ColorSpace::Hsl, true, {u"h", u"s", u"l"}, {0, 100, 100}}, HueBased},
    {{u"hwb", ColorSpace::Hwb, false, {u"h", u"w", u"b"}, {0, 100, 100}}, HueBased},
    {{u"hsv", ColorSpace::Hsv, true, {}, {0, 100, 100}}, HueBased},
    {{u"lab", ColorSpace::Lab, false, {u"l", u"a", u"b"}, {100, 125, 125}}, PerceptualColor},
    {{u"lch", ColorSpace::Lch, false, {u"l", u"c", u"h"}, {100, 150, 0}}, PerceptualColor},
    {{u"oklab", ColorSpace::Oklab, false, {u"l", u"a", u"b"}, {1, 0.4, 0.4}}, PerceptualColor},
    {{u"oklch", ColorSpace::Oklch, false, {u"l", u"c", u"h"}, {1, 0.4, 0}}, PerceptualColor},
    {{u"color", ColorSpace::Srgb, false, {}, {1, 1, 1}}, ColorFunction},
    {{u"color-mix", ColorSpace::Srgb, false, {}, {}}, ColorMix},
};

std::optional<Color> FromRgb8(std::optional<Rgb8> color)
{
    if (!color)
        return std::nullopt;
    return Color{ColorSpace::Rgb, {double(color->red), double(color->green), double(color->blue)}};
}

// One colour from its first token through its last: a hex code, a name or a function.
std::optional<Color> ReadOneColor(CssTokens &tokens, const Token &first, int depth)
{
    if (depth > DeepestColors)
        return std::nullopt;
    if (first.kind == TokenKind::Hash) {
        std::optional<Color> color = FromRgb8(HexColor(first.name));
        if (color)
            color->alpha = HexAlpha(first.name);
        return color;
    }
    if (first.kind == TokenKind::Ident)
        return FromRgb8(NamedColor(first.name));
    if (first.kind != TokenKind::Function)
        return std::nullopt;
    const auto *found = std::ranges::find_if(Notations, [&](const auto &n) { return IsNamed(first.name, n.notation.name); });
    if (found == std::end(Notations))
        return std::nullopt;
    return found->read(tokens, found->notation, depth);
}

// Tintrex's own triples: "30, 136, 229" (whole numbers 0-255) or
// "0.118, 0.533, 0.898" (0-1, every value with a decimal point); never a mix.
// Blanks alone may part the three instead, as "--brand: 30 136 229" holds them.
std::optional<Rgb8> TripleColor(Token first, CssTokens &tokens)
{
    const bool unit = first.plainDecimal;
    std::array<double, 3> channels{};
    Token token = first;
    Token after = tokens.Next();
    const bool commas = after.kind == TokenKind::Comma;
    for (std::size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            if (commas) {
                if (after.kind != TokenKind::Comma)
                    return std::nullopt;
                after = tokens.Next();
            }
            token = after;
            after = tokens.Next();
        }
        if (token.kind != TokenKind::Number || !(unit ? token.plainDecimal : token.plainWhole))
            return std::nullopt;
        channels[i] = unit ? token.value * 255 : token.value;
    }
    if (!EndsDeclaration(tokens, after))
        return std::nullopt;
    return RoundChannels(channels);
}

// Six digits without "#", as Tintrex copies them. tokens is a copy, at the value.
std::optional<Rgb8> BareHex(CssTokens tokens)
{
    const QStringView rest = tokens.Rest();
    if (rest.size() < 6)
        return std::nullopt;
    const std::optional<Rgb8> color = HexColor(rest.first(6));
    if (!color)
        return std::nullopt;
    tokens.Skip(6);
    return EndsDeclaration(tokens, tokens.Next()) ? color : std::nullopt;
}

} // namespace

std::optional<Rgb8> ReadColor(QStringView text)
{
    // Only CSS's own white space is skipped around the value: a no-break or ideographic
    // space makes the text no colour, as in a browser.
    CssTokens tokens(text);
    CssTokens value = tokens;
    Token first = tokens.Next();
    // A declaration copied whole: "color:", "--brand:" or any other property's name first.
    if (first.kind == TokenKind::Ident) {
        CssTokens afterName = tokens;
        if (afterName.Next().kind == TokenKind::Colon) {
            value = afterName;
            first = afterName.Next();
            tokens = afterName;
        }
    }
    if (first.kind == TokenKind::Number || first.kind == TokenKind::Dimension || first.kind == TokenKind::Ident) {
        if (const std::optional<Rgb8> bare = BareHex(value))
            return bare;
    }
    if (first.kind == TokenKind::Number)
        return TripleColor(first, tokens);
    const std::optional<Color> color = ReadOneColor(tokens, first, 0);
    if (!color || !EndsDeclaration(tokens, tokens.Next()))
        return std::nullopt;
    return ToRgb8(color->space, color->coords);
}
