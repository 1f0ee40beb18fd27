#include "ColorFormats.h"
#include "CssMath.h"
#include "CssTokens.h"
#include "NamedColors.h"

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

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA without the "#"; the alpha is dropped.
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

bool IsNone(const Token &token) { return token.kind == TokenKind::Ident && IsNamed(token.name, u"none"); }

// A function's arguments: three values and an optional alpha, either separated
// by commas (the legacy form) or by white space with the alpha after "/".
struct Arguments
{
    std::array<Token, 3> values;
    bool commas = false;
};

bool IsValue(const Token &token)
{
    return token.kind == TokenKind::Number || token.kind == TokenKind::Percentage
           || token.kind == TokenKind::Dimension || token.kind == TokenKind::Ident;
}

// The alpha is read and then dropped: the window shows opaque colours.
bool IsAlpha(const Token &token, bool commas)
{
    return token.kind == TokenKind::Number || token.kind == TokenKind::Percentage || (!commas && IsNone(token));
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

// A math function read to the value it gives; any other token as it is.
Token Evaluated(const Token &token, CssTokens &tokens)
{
    if (token.kind != TokenKind::Function)
        return token;
    Token refused;
    refused.kind = TokenKind::Other;
    return ReadMathFunction(token.name, tokens).value_or(refused);
}

// Commas only where the notation has the legacy form.
std::optional<Arguments> ReadArguments(CssTokens &tokens, bool commasAllowed)
{
    Arguments args;
    Token token = Evaluated(tokens.Next(), tokens);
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
            token = Evaluated(token, tokens);
    }
    if (token.kind == (args.commas ? TokenKind::Comma : TokenKind::Slash)) {
        if (!IsAlpha(Evaluated(tokens.Next(), tokens), args.commas))
            return std::nullopt;
        token = tokens.Next();
    }
    // A function's block may be left open at the end of the text, as CSS allows.
    if (token.kind != TokenKind::End && (token.kind != TokenKind::Close || !EndsDeclaration(tokens, tokens.Next())))
        return std::nullopt;
    if (args.commas && (!commasAllowed || std::ranges::any_of(args.values, IsNone)))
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

std::optional<Rgb8> Rgb(CssTokens &tokens, bool commasAllowed)
{
    const std::optional<Arguments> read = ReadArguments(tokens, commasAllowed);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const auto kind = args.values[0].kind;
    std::array<double, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Token &value = args.values[i];
        // The legacy form takes all numbers or all percentages.
        if (args.commas && value.kind != kind)
            return std::nullopt;
        const std::optional<double> channel = Amount(value, 255);
        if (!channel)
            return std::nullopt;
        channels[i] = *channel;
    }
    return RoundChannels(channels);
}

// hsl(), hwb() and hsv(): a hue, then two percentages (plain numbers too in the modern form).
std::optional<Rgb8> HueBased(CssTokens &tokens, bool commasAllowed, Rgb8 (*convert)(double, double, double))
{
    const std::optional<Arguments> read = ReadArguments(tokens, commasAllowed);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const std::optional<double> hue = Hue(args.values[0]);
    const bool percentOnly = args.commas;
    const Token &first = args.values[1];
    const Token &second = args.values[2];
    if (percentOnly && (first.kind != TokenKind::Percentage || second.kind != TokenKind::Percentage))
        return std::nullopt;
    const std::optional<double> x = Amount(first, 100);
    const std::optional<double> y = Amount(second, 100);
    if (!hue || !x || !y)
        return std::nullopt;
    return convert(*hue, Bounded(*x), Bounded(*y));
}

// lab(), lch(), oklab() and oklch(): how 100% reads for each of the three.
struct Perceptual
{
    std::array<double, 3> full;
    bool polar;
    double maxLightness;
    Rgb8 (*convert)(double, double, double);
};

std::optional<Rgb8> PerceptualColor(CssTokens &tokens, bool commasAllowed, const Perceptual &space)
{
    const std::optional<Arguments> read = ReadArguments(tokens, commasAllowed);
    if (!read)
        return std::nullopt;
    const Arguments &args = *read;
    const std::optional<double> lightness = Amount(args.values[0], space.full[0]);
    const std::optional<double> second = Amount(args.values[1], space.full[1]);
    const std::optional<double> third = space.polar ? Hue(args.values[2]) : Amount(args.values[2], space.full[2]);
    if (!lightness || !second || !third)
        return std::nullopt;
    const double l = std::clamp(*lightness, 0.0, space.maxLightness);
    if (space.polar)
        return space.convert(l, std::clamp(*second, 0.0, 1e6), *third);
    return space.convert(l, Bounded(*second), Bounded(*third));
}

// color(space r g b [/ alpha]) in every space CSS Color 4 predefines; "xyz" is D65.
std::optional<Rgb8> ColorFunction(CssTokens &tokens, bool commasAllowed)
{
    const Token space = tokens.Next();
    if (space.kind != TokenKind::Ident)
        return std::nullopt;
    const struct
    {
        std::u16string_view name;
        Rgb8 (*convert)(Triple);
    } spaces[] = {{u"srgb", SrgbToRgb8},          {u"srgb-linear", LinearSrgbToRgb8},
                  {u"display-p3", DisplayP3ToRgb8}, {u"a98-rgb", A98RgbToRgb8},
                  {u"prophoto-rgb", ProPhotoRgbToRgb8}, {u"rec2020", Rec2020ToRgb8},
                  {u"xyz", XyzD65ToRgb8},          {u"xyz-d65", XyzD65ToRgb8},
                  {u"xyz-d50", XyzD50ToRgb8}};
    const auto *found = std::ranges::find_if(spaces, [&](const auto &s) { return IsNamed(space.name, s.name); });
    if (found == std::end(spaces))
        return std::nullopt;
    const std::optional<Arguments> args = ReadArguments(tokens, commasAllowed);
    if (!args)
        return std::nullopt;
    Triple channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> channel = Amount(args->values[i], 1);
        if (!channel)
            return std::nullopt;
        channels[i] = Bounded(*channel);
    }
    return found->convert(channels);
}

// Each notation by name: whether it has the legacy comma form (only rgb() and
// hsl() do, and hsv(), written like hsl()), and the reader of its arguments.
constexpr struct Notation
{
    std::u16string_view name;
    bool commasAllowed;
    std::optional<Rgb8> (*read)(CssTokens &tokens, bool commasAllowed);
} Notations[] = {
    {u"rgb", true, Rgb},
    {u"rgba", true, Rgb},
    {u"hsl", true, [](CssTokens &tokens, bool commas) { return HueBased(tokens, commas, HslToRgb8); }},
    {u"hsla", true, [](CssTokens &tokens, bool commas) { return HueBased(tokens, commas, HslToRgb8); }},
    {u"hwb", false, [](CssTokens &tokens, bool commas) { return HueBased(tokens, commas, HwbToRgb8); }},
    {u"hsv", true, [](CssTokens &tokens, bool commas) { return HueBased(tokens, commas, HsvToRgb8); }},
    {u"lab", false,
     [](CssTokens &tokens, bool commas) {
         return PerceptualColor(tokens, commas, {{100, 125, 125}, false, 100, LabToRgb8});
     }},
    {u"lch", false,
     [](CssTokens &tokens, bool commas) {
         return PerceptualColor(tokens, commas, {{100, 150, 0}, true, 100, LchToRgb8});
     }},
    {u"oklab", false,
     [](CssTokens &tokens, bool commas) {
         return PerceptualColor(tokens, commas, {{1, 0.4, 0.4}, false, 1, OklabToRgb8});
     }},
    {u"oklch", false,
     [](CssTokens &tokens, bool commas) {
         return PerceptualColor(tokens, commas, {{1, 0.4, 0}, true, 1, OklchToRgb8});
     }},
    {u"color", false, ColorFunction},
};

std::optional<Rgb8> FunctionColor(QStringView name, CssTokens &tokens)
{
    const auto *notation = std::ranges::find_if(Notations, [&](const Notation &n) { return IsNamed(name, n.name); });
    if (notation == std::end(Notations))
        return std::nullopt;
    return notation->read(tokens, notation->commasAllowed);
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
    switch (first.kind) {
    case TokenKind::Function:
        return FunctionColor(first.name, tokens);
    case TokenKind::Number:
        return TripleColor(first, tokens);
    case TokenKind::Hash:
    case TokenKind::Ident: {
        if (!EndsDeclaration(tokens, tokens.Next()))
            return std::nullopt;
        return first.kind == TokenKind::Hash ? HexColor(first.name) : NamedColor(first.name);
    }
    default:
        return std::nullopt;
    }
}
