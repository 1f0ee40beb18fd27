#include "ColorMime.h"

#include "ColorFormats.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

using namespace Qt::StringLiterals;

QMimeData *ColorMimeData(TColor color, const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    data->setColorData(ToQColor(color));
    return data;
}

QDrag *ColorDrag(QWidget *source, TColor color, const QString &text)
{
    auto *drag = new QDrag(source);
    drag->setMimeData(ColorMimeData(color, text));
    const double pixelRatio = source->devicePixelRatioF();
    QPixmap swatch(QSize(24, 24) * pixelRatio);
    swatch.setDevicePixelRatio(pixelRatio);
    swatch.fill(ToQColor(color));
    drag->setPixmap(swatch);
    return drag;
}

std::optional<TColor> ReadPastedCode(QStringView text)
{
    const std::optional<Rgb8> color = ReadColor(text);
    if (!color)
        return std::nullopt;
    return FromRgb8(*color);
}

// Each question to an owner that never answers costs one of Qt's 5 s waits, and
// Qt asks such an owner for the format list again every time it is consulted.
TMimeColor ReadMimeColor(const QMimeData *data)
{
    if (!data)
        return {};
    const QStringList formats = data->formats();
    if (formats.contains(u"application/x-color"_s)) {
        const auto color = qvariant_cast<QColor>(data->colorData());
        return {color.isValid() ? std::optional(FromQColor(color)) : std::nullopt, std::nullopt};
    }
    // Qt's text() asks for UTF-8 text and, when none comes, once more for plain text.
    const QString utf8Text = u"text/plain;charset=utf-8"_s;
    std::optional<QString> text;
    if (formats.contains(utf8Text))
        text = QString::fromUtf8(data->data(utf8Text));
    else if (formats.contains(u"text/plain"_s))
        text = data->text();
    if (!text)
        return {};
    return {ReadPastedCode(*text), text};
}
