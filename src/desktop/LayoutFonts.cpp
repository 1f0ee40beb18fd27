#include "LayoutFonts.h"

#include <QRawFont>
#include <QGuiApplication>
#include <private/qguiapplication_p.h>

#include <utility>

using namespace Qt::StringLiterals;

const QStringList DefaultFontFamilies = {u"Liberation Sans"_s, u"DejaVu Sans"_s};
const QStringList ArialFamilies = {u"Liberation Sans"_s, u"Arial"_s, u"DejaVu Sans"_s};

QFont LayoutFont(const QStringList &families, int pixels, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    font.setBold(bold);
    // Every text the window shows is in these fonts; merging in others for missing
    // characters would cost a search of all the system's fonts for each one at start-up.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

// Lent without QGuiApplication::setFont, which would also stop the application's font following
// the desktop's from then on. Swapped without Qt's lock: only the GUI thread, building the
// window, reads it meanwhile.
void WithApplicationFont(const QFont &font, const std::function<void()> &make)
{
    QGuiApplication::font(); // sets it up
    QFont &application = *QGuiApplicationPrivate::app_font;
    const QFont own = std::exchange(application, font);
    make();
    application = own;
}

double LayoutScale(int logicalDpi)
{
    const int pixels = qRound(8.0 * logicalDpi / 72.0);
    if (pixels == LayoutDefaultFontPixels)
        return 1.0; // the layout's own resolution: no need to measure
    // The layout's size is measured in a copy of this size's font, which the window draws with,
    // and not in a font of its own that nothing draws with, whose set-up searches the system's fonts.
    QRawFont font = QRawFont::fromFont(LayoutFont(DefaultFontFamilies, pixels));
    const qreal height = font.ascent() + font.descent();
    font.setPixelSize(LayoutDefaultFontPixels);
    return height / (font.ascent() + font.descent());
}
