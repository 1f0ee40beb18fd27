#pragma once

#include <QStringView>

#include <algorithm>
#include <string_view>

// The few kinds of CSS token a colour is made of; everything else is Other.
enum class TokenKind {
    End, Ident, Function, Hash, Number, Percentage, Dimension, Comma, Slash, Open, Close, Colon, Semicolon, Bang,
    Plus, Minus, Star, Other
};

struct Token
{
    TokenKind kind = TokenKind::End;
    QStringView name; // an ident's or function's name, a hash's text after "#", a dimension's unit
    double value = 0; // numbers, percentages and dimensions; huge ones saturate, tiny ones give 0
    bool plainWhole = false;   // digits only: no sign, point or exponent
    bool plainDecimal = false; // digits with a decimal point, no sign or exponent
    bool blankBefore = false;  // white space just before it, which calc() wants around + and -
};

// ASCII case only, as CSS compares names; wanted is in lower case.
bool IsNamed(QStringView name, std::u16string_view wanted);

// Reads CSS tokens one at a time, skipping white space and comments before each,
// so a caller that refuses the first bad token has looked at no more of the text.
// CSS escapes are not read (a backslash is Other). Each character is looked at once.
class CssTokens
{
public:
    explicit CssTokens(QStringView text) : text(text) {}
    Token Next();
    // The text from the next token on, and a step over part of it (for forms that are no CSS token).
    QStringView Rest();
    void Skip(qsizetype count) { pos = std::min(pos + count, text.size()); }

private:
    void SkipBlanksAndComments();
    bool StartsNumber() const;
    bool StartsName(qsizetype at) const;
    QStringView ReadName();
    double ReadNumber(Token &token);
    char16_t At(qsizetype index) const { return index < text.size() ? text[index].unicode() : u'\0'; }

    QStringView text;
    qsizetype pos = 0;
};
