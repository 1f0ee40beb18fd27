/*
 * Evaluates a CSS math function straight off a token stream into one token: a number, a percentage
 * or an angle in degrees. ReadMathFunction builds a Reader, whose recursive descent goes from
 * Function to Sum, Product and Value, and through Nested back to Function or Sum, so that
 * precedence follows from which method calls which. No tree is kept: values are worked out as the
 * tokens go by, and an empty result from one step makes its callers give up too. The stream is the
 * caller's and is moved along as it is read.
 */
#include "CssMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>
#include <vector>
#include <cstdint>

namespace {

// Bounds the recursion, and so the stack, on hostile or broken text. The outermost function counts
// as 1, so calc( may hold 31 parentheses inside one another, and the 32nd is refused.
constexpr int DeepestNesting = 32;

enum class Kind { Number, Percentage, Angle };

struct Quantity
{
    Kind kind;
    // Degrees for an angle whatever unit was written, and the written figure for a percentage: 50
    // for 50%.
    double value;
};

// round()'s strategies; nearest takes a half up, towards +infinity.
enum class Rounding { Nearest, Up, Down, ToZero };

// Counts in steps, rounds that count and scales it back: 7 by a step of 5 is 1.4 steps, which
// gives 10 for Up and 5 for the others.
double Rounded(double value, double step, Rounding rounding)
{
    const double steps = value / step;
    switch (rounding) {
    case Rounding::Up:
        return std::ceil(steps) * step;
    case Rounding::Down:
        return std::floor(steps) * step;
    case Rounding::ToZero:
        return std::trunc(steps) * step;
    case Rounding::Nearest:
        break;
    }
    // std::round would take a half away from zero. Going by the floor, -2.5 steps lie 0.5 above -3
    // and so become -2.
    const double below = std::floor(steps);
    return (steps - below >= 0.5 ? below + 1 : below) * step;
}

// One token of look-ahead over the stream; the outermost function's ")" is the last read.
class Reader
{
public:
    // Reads the first token at once, so the function's "(" must already have been taken from the
    // stream.
    Reader(CssTokens &tokens, const ChannelKeywords *keywords) : tokens(tokens), keywords(keywords) { Advance(); }
    std::optional<Quantity> Function(QStringView name);

private:
    void Advance() { current = tokens.Next(); }
    std::optional<Quantity> Sum();
    std::optional<Quantity> Product();
    std::optional<Quantity> Value();
    std::optional<Quantity> Nested(QStringView function); // a function or, for an empty name, a parenthesis

    CssTokens &tokens;
    const ChannelKeywords *keywords;
    // Sum, Product and Value start with their first token here and, when they succeed, leave the
    // first token after what they read. Function differs in leaving its own ")" here.
    Token current;
    int depth = 1; // the outermost function counts
};

// CSS wants white space on both sides of + and -, so that "1 -2" is no sum.
std::optional<Quantity> Reader::Sum()
{
    std::optional<Quantity> sum = Product();
    while (sum && (current.kind == TokenKind::Plus || current.kind == TokenKind::Minus)) {
        const bool minus = current.kind == TokenKind::Minus;
        // Tested on the operator itself, then, after Advance, on the token behind it. Without the
        // blank, the tokenizer has mostly joined the sign to the number: "1 -2" comes as 1 and -2,
        // the sum ends after 1, and the caller refuses the token left over.
        if (!current.blankBefore)
            return std::nullopt;
        Advance();
        if (!current.blankBefore)
            return std::nullopt;
        const std::optional<Quantity> term = Product();
        // Kinds are not converted into one another, so 50% + 10 has no value.
        if (!term || term->kind != sum->kind)
            return std::nullopt;
        sum->value += minus ? -term->value : term->value;
    }
    return sum;
}

// A product keeps the kind of its one quantity that is no plain number; one divides by numbers only.
std::optional<Quantity> Reader::Product()
{
    std::optional<Quantity> product = Value();
    while (product && (current.kind == TokenKind::Star || current.kind == TokenKind::Slash)) {
        const bool divide = current.kind == TokenKind::Slash;
        Advance();
        const std::optional<Quantity> factor = Value();
        if (!factor)
            return std::nullopt;
        if (divide) {
            // Dividing by zero is not refused here: floating point gives an infinity or NaN, which
            // goes on as the value.
            if (factor->kind != Kind::Number)
                return std::nullopt;
            product->value /= factor->value;
        } else if (product->kind == Kind::Number) {
            // The left side is a plain number, so the right side's kind wins: 2 * 10% becomes a
            // percentage of 20.
            product = Quantity{factor->kind, product->value * factor->value};
        } else if (factor->kind == Kind::Number) {
            product->value *= factor->value;
        } else {
            // Neither side is a plain number, as in 50% * 10%, and the product would have no kind
            // to carry.
            return std::nullopt;
        }
    }
    return product;
}

std::optional<Quantity> Reader::Value()
{
    // A copy, since Nested reads on and replaces the current token.
    const Token token = current;
    std::optional<Quantity> value;
    switch (token.kind) {
    case TokenKind::Number:
        value = Quantity{Kind::Number, token.value};
        break;
    case TokenKind::Percentage:
        value = Quantity{Kind::Percentage, token.value};
        break;
    case TokenKind::Dimension:
        if (const std::optional<double> degrees = AngleInDegrees(token))
            value = Quantity{Kind::Angle, *degrees};
        break;
    case TokenKind::Ident:
        // Channel keywords are asked first, so they would win over a constant of the same name.
        // "-infinity" needs its own case because the tokenizer reads it, sign and all, as one
        // ident.
        if (const std::optional<double> channel = keywords ? keywords->Find(token.name) : std::nullopt)
            value = Quantity{Kind::Number, *channel};
        else if (IsNamed(token.name, u"pi"))
            value = Quantity{Kind::Number, std::numbers::pi};
        else if (IsNamed(token.name, u"e"))
            value = Quantity{Kind::Number, std::numbers::e};
        else if (IsNamed(token.name, u"infinity"))
            value = Quantity{Kind::Number, std::numeric_limits<double>::infinity()};
        else if (IsNamed(token.name, u"-infinity"))
            value = Quantity{Kind::Number, -std::numeric_limits<double>::infinity()};
        else if (IsNamed(token.name, u"nan"))
            value = Quantity{Kind::Number, std::numeric_limits<double>::quiet_NaN()};
        break;
    case TokenKind::Open:
        value = Nested({});
        break;
    case TokenKind::Function:
        value = Nested(token.name);
        break;
    default:
        break;
    }
    // Steps past the value's last token, which for a function or a parenthesis is the ")" that
    // Nested left current. A failed read stays where it is.
    if (value)
        Advance();
    return value;
}

std::optional<Quantity> Reader::Nested(QStringView function)
{
    // The depth is not lowered on this way out, because an empty result ends the whole read.
    if (++depth > DeepestNesting)
        return std::nullopt;
    // Moves from the "(" or function token to the first token inside.
    Advance();
    std::optional<Quantity> value = function.isNull() ? Sum() : Function(function);
    // A parenthesis holds a single sum, so a comma or the text's end here is refused. Function has
    // checked its own ")" already.
    if (function.isNull() && current.kind != TokenKind::Close)
        value.reset();
    --depth;
    return value;
}

using Arguments = std::vector<Quantity>;

std::optional<Quantity> Number(double value) { return Quantity{Kind::Number, value}; }

// A number, or an angle taken in radians.
std::optional<double> Radians(const Quantity &q)
{
    // A percentage has no reading as an angle, so sin(50%) gives nothing.
    if (q.kind == Kind::Percentage)
        return std::nullopt;
    return q.kind == Kind::Angle ? q.value * std::numbers::pi / 180 : q.value;
}

std::optional<Quantity> Trigonometric(const Arguments &a, double (*f)(double))
{
    const std::optional<double> radians = Radians(a[0]);
    return radians ? Number(f(*radians)) : std::nullopt;
}

// Takes a plain number and turns the radians of f into an angle in degrees: asin(1) gives 90.
std::optional<Quantity> Inverse(const Arguments &a, double (*f)(double))
{
    if (a[0].kind != Kind::Number)
        return std::nullopt;
    return Quantity{Kind::Angle, f(a[0].value) * 180 / std::numbers::pi};
}

// Testing the first argument is enough, as Function lets in only arguments of one kind. A missing
// second one reads as e, which makes log(x) the natural logarithm, since it divides by log(e), 1;
// sqrt and exp ignore it.
std::optional<Quantity> OfNumbers(const Arguments &a, double (*f)(double, double))
{
    if (a[0].kind != Kind::Number)
        return std::nullopt;
    return Number(f(a[0].value, a.size() > 1 ? a[1].value : std::numbers::e));
}

// The result keeps the arguments' common kind, so their bare values can be compared.
std::optional<Quantity> Extreme(const Arguments &a, bool least)
{
    Quantity result = a[0];
    for (const Quantity &q : a)
        result.value = least ? std::min(result.value, q.value) : std::max(result.value, q.value);
    return result;
}

// Every function Chromium reads in a colour's channel but round(), which has its strategies.
const struct MathFunction
{
    std::u16string_view name;
    // Function checks the count against these bounds before it calls evaluate, which may therefore
    // index as many arguments as fewest promises. SIZE_MAX stands for no upper bound.
    std::size_t fewest;
    std::size_t most;
    std::optional<Quantity> (*evaluate)(const Arguments &);
} MathFunctions[] = {
    {u"calc", 1, 1, [](const Arguments &a) { return std::optional(a[0]); }},
    {u"min", 1, SIZE_MAX, [](const Arguments &a) { return Extreme(a, true); }},
    {u"max", 1, SIZE_MAX, [](const Arguments &a) { return Extreme(a, false); }},
    {u"clamp", 3, 3,
     [](const Arguments &a) {
         // The lower bound is applied last and wins when the bounds cross: clamp(10, 5, 3) gives
         // 10.
         return std::optional(Quantity{a[0].kind, std::max(a[0].value, std::min(a[1].value, a[2].value))});
     }},
    {u"mod", 2, 2,
     [](const Arguments &a) {
         // Flooring gives the result the divisor's sign, where rem() keeps the dividend's: mod(-7,
         // 3) is 2 and rem(-7, 3) is -1.
         return std::optional(Quantity{a[0].kind, a[0].value - a[1].value * std::floor(a[0].value / a[1].value)});
     }},
    {u"rem", 2, 2,
     [](const Arguments &a) { return std::optional(Quantity{a[0].kind, std::fmod(a[0].value, a[1].value)}); }},
    {u"abs", 1, 1, [](const Arguments &a) { return std::optional(Quantity{a[0].kind, std::abs(a[0].value)}); }},
    {u"sign", 1, 1,
     [](const Arguments &a) { return Number(a[0].value > 0 ? 1.0 : a[0].value < 0 ? -1.0 : a[0].value); }},
    {u"sin", 1, 1, [](const Arguments &a) { return Trigonometric(a, [](double x) { return std::sin(x); }); }},
    {u"cos", 1, 1, [](const Arguments &a) { return Trigonometric(a, [](double x) { return std::cos(x); }); }},
    {u"tan", 1, 1, [](const Arguments &a) { return Trigonometric(a, [](double x) { return std::tan(x); }); }},
    {u"asin", 1, 1, [](const Arguments &a) { return Inverse(a, [](double x) { return std::asin(x); }); }},
    {u"acos", 1, 1, [](const Arguments &a) { return Inverse(a, [](double x) { return std::acos(x); }); }},
    {u"atan", 1, 1, [](const Arguments &a) { return Inverse(a, [](double x) { return std::atan(x); }); }},
    {u"atan2", 2, 2,
     [](const Arguments &a) {
         // Any kind will do, as both arguments share it and only their ratio and signs count:
         // atan2(50%, 50%) is 45 degrees.
         return std::optional(Quantity{Kind::Angle, std::atan2(a[0].value, a[1].value) * 180 / std::numbers::pi});
     }},
    {u"pow", 2, 2, [](const Arguments &a) { return OfNumbers(a, [](double x, double y) { return std::pow(x, y); }); }},
    {u"sqrt", 1, 1, [](const Arguments &a) { return OfNumbers(a, [](double x, double) { return std::sqrt(x); }); }},
    {u"exp", 1, 1, [](const Arguments &a) { return OfNumbers(a, [](double x, double) { return std::exp(x); }); }},
    {u"log", 1, 2,
     [](const Arguments &a) { return OfNumbers(a, [](double x, double base) { return std::log(x) / std::log(base); }); }},
    {u"hypot", 1, SIZE_MAX,
     [](const Arguments &a) {
         double sum = 0;
         for (const Quantity &q : a)
             sum += q.value * q.value;
         return std::optional(Quantity{a[0].kind, std::sqrt(sum)});
     }},
};

const MathFunction *FindMathFunction(QStringView name)
{
    const auto *found = std::ranges::find_if(MathFunctions, [&](const MathFunction &f) { return IsNamed(name, f.name); });
    return found == std::end(MathFunctions) ? nullptr : found;
}

} // namespace

// round() is asked for by name because it has no row in the table. The colour reader uses this
// too, to tell a computed percentage in color-mix() from a colour function.
bool IsMathFunction(QStringView name) { return IsNamed(name, u"round") || FindMathFunction(name); }

namespace {

// Its arguments up to and with its ")", which is left as the current token; all of one kind.
std::optional<Quantity> Reader::Function(QStringView name)
{
    if (!IsMathFunction(name))
        return std::nullopt;
    const bool round = IsNamed(name, u"round");
    Rounding rounding = Rounding::Nearest;
    // An ident that names no strategy is left current for Sum, since it may be a value such as pi.
    // A strategy must be followed by a comma.
    if (round && current.kind == TokenKind::Ident) {
        const struct
        {
            std::u16string_view name;
            Rounding rounding;
        } strategies[] = {{u"nearest", Rounding::Nearest}, {u"up", Rounding::Up}, {u"down", Rounding::Down},
                          {u"to-zero", Rounding::ToZero}};
        const auto *found = std::ranges::find_if(strategies, [&](const auto &s) { return IsNamed(current.name, s.name); });
        if (found != std::end(strategies)) {
            rounding = found->rounding;
            Advance();
            if (current.kind != TokenKind::Comma)
                return std::nullopt;
            Advance();
        }
    }
    Arguments arguments;
    for (;;) {
        const std::optional<Quantity> argument = Sum();
        // An empty list such as min() fails here, as Sum finds no value at the ")". The list thus
        // holds at least one argument after the loop, all of the first one's kind.
        if (!argument || (!arguments.empty() && argument->kind != arguments[0].kind))
            return std::nullopt;
        arguments.push_back(*argument);
        if (current.kind == TokenKind::Close)
            break;
        if (current.kind != TokenKind::Comma)
            return std::nullopt;
        Advance();
    }
    if (round) {
        // The step may be left out for a plain number only, and is then 1.
        if (arguments.size() > 2 || (arguments.size() == 1 && arguments[0].kind != Kind::Number))
            return std::nullopt;
        const double step = arguments.size() == 2 ? arguments[1].value : 1;
        return Quantity{arguments[0].kind, Rounded(arguments[0].value, step, rounding)};
    }
    // Not null: the name passed IsMathFunction above, and round() has returned by now.
    const MathFunction *function = FindMathFunction(name);
    if (arguments.size() < function->fewest || arguments.size() > function->most)
        return std::nullopt;
    return function->evaluate(arguments);
}

} // namespace

std::optional<double> AngleInDegrees(const Token &token)
{
    if (token.kind != TokenKind::Dimension)
        return std::nullopt;
    // Degrees in one of each unit, so 0.25turn gives 90 and 100grad gives 90.
    const struct
    {
        std::u16string_view unit;
        double degrees;
    } units[] = {{u"deg", 1}, {u"grad", 0.9}, {u"rad", 180 / std::numbers::pi}, {u"turn", 360}};
    for (const auto &[unit, degrees] : units) {
        if (IsNamed(token.name, unit))
            return token.value * degrees;
    }
    return std::nullopt;
}

std::optional<double> ChannelKeywords::Find(QStringView name) const
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A slot without a name is passed over, so its value can't be picked.
        if (!names[i].empty() && IsNamed(name, names[i]))
            return values[i];
    }
    return std::nullopt;
}

std::optional<Token> ReadMathFunction(QStringView name, CssTokens &tokens, const ChannelKeywords *keywords)
{
    // Must come before the Reader is built, which takes a token: a name refused here leaves the
    // stream untouched. A failure later on leaves it partway through the function.
    if (!IsMathFunction(name))
        return std::nullopt;
    Reader reader(tokens, keywords);
    const std::optional<Quantity> result = reader.Function(name);
    if (!result)
        return std::nullopt;
    Token token;
    token.value = result->value;
    switch (result->kind) {
    case Kind::Number:
        token.kind = TokenKind::Number;
        break;
    case Kind::Percentage:
        token.kind = TokenKind::Percentage;
        break;
    case Kind::Angle:
        token.kind = TokenKind::Dimension;
        // The view points at a literal, which lives as long as the program, so the token may
        // outlast this call.
        token.name = u"deg";
        break;
    }
    return token;
}
