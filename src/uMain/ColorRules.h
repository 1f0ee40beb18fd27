#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "ColorRef.h"
#include <stdexcept>

// Raised when a text is not the hexadecimal number it should be.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "#RRGGBB" in uppercase; each channel 0-255 (of any other value only the low byte counts, as with RGB).
QString DisplayCode(int red, int green, int blue);
QString DisplayCode(TColor color);

// Plain decimal, no padding: 0, 7, 255.
QString DecimalForm(int value);

// The first two characters of text as a hexadecimal byte, either case.
// Only ASCII 0-9, A-F and a-f are digits; anything else, or a missing
// character, throws EConvertError quoting it, checking the first before the second.
std::uint8_t HexPairToByte(QStringView text);

// A typed code: exactly six hexadecimal digits, red, green and blue, no "#".
// Gives nothing for any other text, so that no part of a bad code is applied.
std::optional<TColor> ReadHtmlCode(QStringView text);

// The preview's tooltip: PairText, then on a second line the coloured part's code and its
// name ("#1E88E5 ≈ dodgerblue (ΔE 3.1)"); the background is the coloured part unless textColoured.
QString ContrastText(TColor word, TColor background, bool textColoured);

// What the preview says to a screen reader: "#C80000 background ≈ firebrick (ΔE 5.6), #FFFFFF word.
// Contrast 5.2:1, AA, APCA Lc −77", or with the word coloured, "#C80000 word ≈ ..., #000000
// background. ..."; the coloured part comes first, with its name.
QString PreviewDescription(TColor text, TColor background, bool textColoured);

// What a screen reader hears of the preview: the channel moved last and its value, when one has
// moved ("Red 200. "; movedChannel empty when none has), then PreviewDescription.
QString PreviewSpeech(const QString &movedChannel, int movedValue, TColor text, TColor background, bool textColoured);
