#include "Describe.h"

#include "ColorFormats.h"
#include "ColorNames.h"
#include "Contrast.h"

#include <QCoreApplication>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Describe
{
    Q_DECLARE_TR_FUNCTIONS(Describe)
};

} // namespace

QString CodeOf(Rgb8 color)
{
    return WriteColor(ColorForm::Hash, color);
}

// No two 8-bit colours are exactly 7 or 4.5 apart.
QString ContrastRating(double ratio)
{
    return ratio >= 7 ? u"AAA"_s : ratio >= 4.5 ? u"AA"_s : Describe::tr("fail");
}

QString RatioText(double ratio)
{
    // Cut to a tenth with no allowance: white's luminance sums to 1.0 and black on
    // white comes out as 21 exactly, and an allowance would lift ratios just short
    // of a tenth, 4.89999999998 to 4.9.
    QString shown = QString::number(std::floor(ratio * 10) / 10, 'f', 1);
    if (shown.endsWith(u".0"))
        shown.chop(2);
    return Describe::tr("%1:1, %2").arg(shown, ContrastRating(ratio));
}

QString ApcaText(double lc)
{
    const long rounded = std::lround(lc);
    const QString number = rounded < 0 ? u"\u2212"_s + QString::number(-rounded) : QString::number(rounded);
    return Describe::tr("APCA Lc %1").arg(number);
}

QString NameText(Rgb8 color)
{
    const NearestNamed nearest = NearestName(color);
    const QString name = QString::fromLatin1(nearest.name);
    if (nearest.deltaE == 0)
        return Describe::tr("= %1").arg(name);
    return Describe::tr("≈ %1 (ΔE %2)").arg(name, QString::number(nearest.deltaE * 100, 'f', 1));
}

QString CodeAndName(Rgb8 color) { return CodeOf(color) + u' ' + NameText(color); }

QString PairText(Rgb8 word, Rgb8 background)
{
    return Describe::tr("Word %1 on %2: %3 · %4")
        .arg(CodeOf(word), CodeOf(background), RatioText(ContrastRatio(word, background)),
             ApcaText(ApcaContrast(word, background)));
}
