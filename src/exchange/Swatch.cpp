#include "Swatch.h"

#include <QIconEngine>
#include <QPainter>
#include <QWidget>

namespace {

// Drawn each time the menu draws it. An icon of pixmaps left its
// pixmap in Qt's pixmap cache under a key of its own, for each colour ever listed, so the
// cache grew with every opening until full.
class SwatchIcon final : public QIconEngine
{
public:
    SwatchIcon(const QColor &fill, const QColor &frame)
        : fill(fill),
          frame(frame)
    {
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode /*mode*/, QIcon::State /*state*/, qreal scale) override
    {
        QPixmap swatch(size);
        swatch.setDevicePixelRatio(scale);
        swatch.fill(fill);
        QPainter painter(&swatch); // so that a swatch of the menu's own colour still shows
        painter.setPen(frame);
        const QSizeF side = QSizeF(size) / scale;
        painter.drawRect(QRectF(0.5, 0.5, side.width() - 1, side.height() - 1));
        return swatch;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine *clone() const override { return new SwatchIcon(*this); }

private:
    QColor fill;
    QColor frame;
};

} // namespace

QIcon Swatch(const QWidget *menu, TColor color)
{
    return QIcon(new SwatchIcon(ToQColor(color), menu->palette().color(QPalette::Text)));
}
