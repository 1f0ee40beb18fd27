#pragma once

#include "CssTokens.h"

#include <array>
#include <optional>
#include <string_view>

// The channel keywords of a relative colour (r, g, b and alpha in rgb(from ...), and
// so on), which read as the numbers of the colour it starts from.
struct ChannelKeywords
{
    std::array<std::u16string_view, 4> names;
    std::array<double, 4> values;
    std::optional<double> Find(QStringView name) const;
};

// An angle token (deg, grad, rad, turn) in degrees; nothing for any other token.
std::optional<double> AngleInDegrees(const Token &token);

// CSS's math functions in a colour's channel, as Chromium reads them: calc(), min(),
// max(), clamp(), round(), mod(), rem(), abs(), sign(), the trigonometric ones, pow(),
// sqrt(), exp(), log() and hypot(), over numbers, percentages and angles, with + - * /,
// parentheses, e, pi and infinity. name is the
// function's, whose "(" tokens has just read; the function is read through its ")".
// Gives a Number, a Percentage or a Dimension in "deg", or nothing for any other
// function, a mix of kinds that CSS refuses (50% + 10) or nesting deeper than 32, so
// that the work stays linear in the text.
// keywords, when given, are read as numbers.
std::optional<Token> ReadMathFunction(QStringView name, CssTokens &tokens, const ChannelKeywords *keywords = nullptr);

bool IsMathFunction(QStringView name);
