// A colour as MIME data, out to the clipboard or a drag and back in from a paste or drop.
#pragma once

#include "ColorRef.h"

#include <QString>
#include <QStringView>
#include <optional>

class QDrag;
class QMimeData;
class QWidget;

// The colour as other programs take it: text, and Qt's colour type. The
// clipboard or the drag that it is handed to owns it.
QMimeData *ColorMimeData(TColor color, const QString &text);

// A drag of that data from source, showing a swatch of the colour at the
// source's pixel ratio; the caller runs it.
QDrag *ColorDrag(QWidget *source, TColor color, const QString &text);

// A pasted or dropped text: any colour form ReadColor takes (CSS Color 4, six
// digits without "#", Tintrex's triples and hsv()).
std::optional<TColor> ReadPastedCode(QStringView text);

// What a paste or a drop brings: the colour it reads as, and its text where it has one.
struct TMimeColor
{
    std::optional<TColor> color;
    std::optional<QString> text;
};

// A colour of Qt's colour type first, else text read as a pasted code; nothing
// for no data or anything else. Another program's clipboard is asked for its
// formats once, then for one of them.
TMimeColor ReadMimeColor(const QMimeData *data);
inline std::optional<TColor> ColorFromMimeData(const QMimeData *data) { return ReadMimeColor(data).color; }
