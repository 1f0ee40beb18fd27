#pragma once

#include "CssTokens.h"

#include <optional>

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
std::optional<Token> ReadMathFunction(QStringView name, CssTokens &tokens);
