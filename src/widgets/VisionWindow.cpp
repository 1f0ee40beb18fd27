#include "VisionWindow.h"

#include "Contrast.h"
#include "Describe.h"
#include "Vision.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString DeficiencyName(Deficiency deficiency)
{
    switch (deficiency) {
    case Deficiency::Protanopia:
        return TVisionWindow::tr("Protanopia");
    case Deficiency::Deuteranopia:
        return TVisionWindow::tr("Deuteranopia");
    case Deficiency::Tritanopia:
        return TVisionWindow::tr("Tritanopia");
    case Deficiency::Achromatopsia:
        break;
    }
    return TVisionWindow::tr("Achromatopsia");
}

// The room the widest pair of codes takes, so that the window's fixed size holds any pair.
int WidestSeen(const QFontMetrics &metrics)
{
    QChar widest;
    for (QChar digit : u"0123456789ABCDEF"_s)
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    const QString code = u"#"_s + QString(6, widest);
    return metrics.horizontalAdvance(TVisionWindow::tr("Word %1 on %2").arg(code, code));
}

} // namespace

TVisionWindow::TVisionWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool)
{
    setObjectName(u"VisionWindow"_s);
    setWindowTitle(tr("Colour vision"));
    // Two by two, each tile its swatch over its caption, as wide as the widest caption.
    const QFontMetrics metrics = fontMetrics();
    const int gap = metrics.height();
    const QSize swatchSize(metrics.height() * 9, metrics.height() * 3);
    const QSize captionSize(std::max(WidestSeen(metrics), swatchSize.width()), metrics.lineSpacing() * 3);
    const int tileHeight = swatchSize.height() + gap / 2 + captionSize.height();
    for (std::size_t i = 0; i < AllDeficiencies.size(); ++i) {
        const QPoint at(gap + int(i % 2) * (captionSize.width() + gap), gap + int(i / 2) * (tileHeight + gap));
        Tile &tile = tiles[i];
        tile.swatch = new QLabel(tr("Text"), this);
        tile.swatch->setAlignment(Qt::AlignCenter);
        tile.swatch->setAutoFillBackground(true);
        tile.swatch->setGeometry(QRect(at + QPoint((captionSize.width() - swatchSize.width()) / 2, 0), swatchSize));
        QFont bold = tile.swatch->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.6);
        tile.swatch->setFont(bold);
        tile.caption = new QLabel(this);
        tile.caption->setObjectName(u"vision%1"_s.arg(i));
        tile.caption->setFocusPolicy(Qt::TabFocus);
        tile.caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        tile.caption->setGeometry(QRect(at + QPoint(0, swatchSize.height() + gap / 2), captionSize));
    }
    setFixedSize(gap + 2 * (captionSize.width() + gap), gap + 2 * (tileHeight + gap));
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void TVisionWindow::Follow(TColor word, TColor background)
{
    for (std::size_t i = 0; i < AllDeficiencies.size(); ++i) {
        const Rgb8 seenWord = SeenWith(AllDeficiencies[i], ToRgb8(word));
        const Rgb8 seenBackground = SeenWith(AllDeficiencies[i], ToRgb8(background));
        QPalette colours = tiles[i].swatch->palette();
        colours.setColor(QPalette::Window, ToQColor(FromRgb8(seenBackground)));
        colours.setColor(QPalette::WindowText, ToQColor(FromRgb8(seenWord)));
        tiles[i].swatch->setPalette(colours);
        const QString name = DeficiencyName(AllDeficiencies[i]);
        const QString seen = tr("Word %1 on %2").arg(CodeOf(seenWord), CodeOf(seenBackground));
        const QString ratio = RatioText(ContrastRatio(seenWord, seenBackground));
        tiles[i].caption->setText(u"%1\n%2\n%3"_s.arg(name, seen, ratio));
        tiles[i].caption->setAccessibleName(tr("%1: %2, %3").arg(name, seen, ratio));
    }
}

void TVisionWindow::PlaceBeside(const QRect &owner)
{
    const QRect screen = this->screen()->availableGeometry();
    const int gap = fontMetrics().height() / 2;
    const QSize size = frameGeometry().size();
    QPoint at = owner.topRight() + QPoint(gap, 0);
    if (at.x() + size.width() > screen.right())
        at = owner.topLeft() - QPoint(size.width() + gap, 0);
    if (at.x() < screen.left()) // room on neither side: over the owner's lower part, on the screen
        at = QPoint(owner.left(), owner.bottom() - size.height() / 2);
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() - size.height())));
    move(at);
}
