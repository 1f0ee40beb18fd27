#include "CssTokens.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsNameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80; }

bool IsNameChar(char16_t c) { return IsNameStart(c) || IsDigit(c) || c == u'-'; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

TokenKind Delimiter(char16_t c)
{
    switch (c) {
    case u',':
        return TokenKind::Comma;
    case u'/':
        return TokenKind::Slash;
    case u'(':
        return TokenKind::Open;
    case u')':
        return TokenKind::Close;
    case u'+':
        return TokenKind::Plus;
    case u'-':
        return TokenKind::Minus;
    case u'*':
        return TokenKind::Star;
    case u':':
        return TokenKind::Colon;
    case u';':
        return TokenKind::Semicolon;
    case u'!':
        return TokenKind::Bang;
    default:
        return TokenKind::Other;
    }
}

// More significant digits than a double holds change nothing that shows.
constexpr int KeptDigits = 19;
constexpr int ExponentLimit = 100000;

} // namespace

bool IsNamed(QStringView name, std::u16string_view wanted)
{
    if (std::size_t(name.size()) != wanted.size())
        return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const char16_t c = name[qsizetype(i)].unicode();
        if ((c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c) != wanted[i])
            return false;
    }
    return true;
}

void CssTokens::SkipBlanksAndComments()
{
    while (pos < text.size()) {
        if (IsBlank(At(pos))) {
            ++pos;
        } else if (At(pos) == u'/' && At(pos + 1) == u'*') {
            const qsizetype end = text.indexOf(u"*/", pos + 2);
            pos = end < 0 ? text.size() : end + 2; // an open comment runs to the end
        } else {
            return;
        }
    }
}

bool CssTokens::StartsName(qsizetype at) const
{
    if (At(at) == u'-')
        return IsNameStart(At(at + 1)) || At(at + 1) == u'-';
    return IsNameStart(At(at));
}

bool CssTokens::StartsNumber() const
{
    qsizetype at = pos;
    if (At(at) == u'+' || At(at) == u'-')
        ++at;
    return IsDigit(At(at)) || (At(at) == u'.' && IsDigit(At(at + 1)));
}

QStringView CssTokens::ReadName()
{
    const qsizetype start = pos;
    while (pos < text.size() && IsNameChar(At(pos)))
        ++pos;
    return text.sliced(start, pos - start);
}

// The digits are kept as text for std::from_chars, which rounds correctly; past
// the first 19 significant digits only the decimal exponent is counted.
double CssTokens::ReadNumber(Token &token)
{
    char digits[KeptDigits + 16];
    int kept = 0;
    long exponent = 0;
    bool negative = false;
    bool signedOrExponent = false;
    if (At(pos) == u'+' || At(pos) == u'-') {
        negative = At(pos) == u'-';
        signedOrExponent = true;
        ++pos;
    }
    const auto digit = [&](bool fraction) {
        const char c = char(At(pos));
        if (kept < KeptDigits) {
            if (kept > 0 || c != '0')
                digits[kept++] = c;
            if (fraction)
                --exponent;
        } else if (!fraction) {
            ++exponent;
        }
        ++pos;
    };
    while (IsDigit(At(pos)))
        digit(false);
    bool point = false;
    if (At(pos) == u'.' && IsDigit(At(pos + 1))) {
        point = true;
        ++pos;
        while (IsDigit(At(pos)))
            digit(true);
    }
    const qsizetype signAt = pos + 1;
    const bool signedExponent = At(signAt) == u'+' || At(signAt) == u'-';
    if ((At(pos) == u'e' || At(pos) == u'E') && IsDigit(At(signedExponent ? signAt + 1 : signAt))) {
        signedOrExponent = true;
        const bool exponentNegative = At(signAt) == u'-';
        pos = signedExponent ? signAt + 1 : signAt;
        long written = 0;
        while (IsDigit(At(pos))) {
            written = std::min<long>(written * 10 + (At(pos) - u'0'), ExponentLimit);
            ++pos;
        }
        exponent += exponentNegative ? -written : written;
    }
    token.plainWhole = !signedOrExponent && !point;
    token.plainDecimal = !signedOrExponent && point;
    if (kept == 0)
        return 0;
    // Up to 15 digits and a small exponent, one exact operation rounds correctly.
    constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (kept <= 15 && exponent >= -22 && exponent <= 22) {
        std::int64_t mantissa = 0;
        for (int i = 0; i < kept; ++i)
            mantissa = mantissa * 10 + (digits[i] - '0');
        const double value = exponent < 0 ? double(mantissa) / powers[-exponent] : double(mantissa) * powers[exponent];
        return negative ? -value : value;
    }
    exponent = std::clamp<long>(exponent, -ExponentLimit, ExponentLimit);
    char *end = digits + kept;
    *end++ = 'e';
    end = std::to_chars(end, digits + sizeof digits, exponent).ptr;
    double value = 0;
    if (std::from_chars(digits, end, value).ec != std::errc())
        value = exponent > 0 ? std::numeric_limits<double>::max() : 0;
    return negative ? -value : value;
}

QStringView CssTokens::Rest()
{
    SkipBlanksAndComments();
    return text.sliced(pos);
}

Token CssTokens::Next()
{
    Token token;
    token.blankBefore = IsBlank(At(pos));
    SkipBlanksAndComments();
    if (pos >= text.size())
        return token;
    const char16_t c = At(pos);
    if (StartsNumber()) {
        token.value = ReadNumber(token);
        if (At(pos) == u'%') {
            ++pos;
            token.kind = TokenKind::Percentage;
        } else if (StartsName(pos)) {
            token.kind = TokenKind::Dimension;
            token.name = ReadName();
        } else {
            token.kind = TokenKind::Number;
        }
    } else if (StartsName(pos)) {
        token.name = ReadName();
        token.kind = TokenKind::Ident;
        if (At(pos) == u'(') {
            ++pos;
            token.kind = TokenKind::Function;
        }
    } else if (c == u'#' && IsNameChar(At(pos + 1))) {
        ++pos;
        token.kind = TokenKind::Hash;
        token.name = ReadName();
    } else {
        ++pos;
        token.kind = Delimiter(c);
    }
    return token;
}
