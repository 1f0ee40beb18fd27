/*
 * Draws keyboard focus as a solid ring in two ways. ShowFocusAround puts a frame widget outside
 * the control, sized and masked by the style's metrics and painted only while the control has
 * focus. ShowFocusAsRing gives a button or check box the same style, which draws the control
 * unfocused and then paints the ring over it. Both paths end in DrawFocusRing, and RingWidth sets
 * the frame's margin, its mask and the painted band alike, so the three agree.
 */
#include "FocusRing.h"

#include "ColorRef.h"
#include "Contrast.h"

#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace {

// Scales with the widget's DPI but stays at least 2: 96 dpi gives 2, 144 dpi gives 3.
int RingWidth(const QWidget *widget) { return qMax(2, qRound(2 * widget->logicalDpiY() / 96.0)); }

class TFocusRingStyle : public QProxyStyle
{
public:
    // A focus frame's band round its control, which Qt's frame masks itself to. Qt asks for it
    // without the frame, whose style this is.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // With no widget passed, the style's parent stands in, which FocusRingStyle sets to the
        // frame.
        const QWidget *owner = widget ? widget : qobject_cast<const QWidget *>(parent());
        if ((metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) && owner)
            return RingWidth(owner);
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returned);
        const QWidget *owner = widget ? widget : qobject_cast<const QWidget *>(parent());
        if (hint != SH_FocusFrame_Mask || !mask || !option || !owner)
            return QProxyStyle::styleHint(hint, option, widget, returned);
        const int width = RingWidth(owner);
        // The whole rectangle less its inside leaves just the band, so the frame never covers the
        // control it surrounds.
        mask->region = QRegion(option->rect) - option->rect.adjusted(width, width, -width, -width);
        return 1;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if ((element != CE_PushButton && element != CE_CheckBox) || !(option->state & State_HasFocus)) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (!button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The option is const, so a copy loses the focus flag; the base style then draws no focus
        // look of its own under the ring.
        QStyleOptionButton unfocused(*button);
        unfocused.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &unfocused, painter, widget);
        DrawFocusRing(*painter, widget, FocusRingColor);
    }
};

QStyle *FocusRingStyle(QWidget *owner)
{
    auto *style = new TFocusRingStyle;
    // QWidget::setStyle takes no ownership, so the parent deletes the style; pixelMetric and
    // styleHint also read their fallback widget from it.
    style->setParent(owner);
    return style;
}

// Qt's focus frame follows its control's place and size, above it, and takes no mouse input.
class TFocusFrame : public QFocusFrame
{
public:
    explicit TFocusFrame(QWidget *control)
        : QFocusFrame(control)
    {
        setStyle(FocusRingStyle(this));
        setWidget(control);
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A focus change alone neither moves nor resizes the frame, so it must be repainted here
        // for the ring to appear or go.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update();
        return QFocusFrame::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent * /*event*/) override
    {
        if (!widget() || !widget()->hasFocus())
            return;
        QPainter painter(this);
        DrawFocusRing(painter, this, FocusRingColor);
    }
};

// Raised when focused, so that a control its neighbour overlaps by a pixel shows its whole ring.
class TRaiseOnFocus : public QObject
{
public:
    explicit TRaiseOnFocus(QWidget *control)
        : QObject(control)
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            static_cast<QWidget *>(watched)->raise();
        // The event goes on to the control, which still handles its own focus.
        return false;
    }
};

} // namespace

void ShowFocusAround(QWidget *control) { new TFocusFrame(control); }

void ShowFocusAsRing(QWidget *control)
{
    control->setStyle(FocusRingStyle(control));
    new TRaiseOnFocus(control);
}

void DrawFocusRing(QPainter &painter, const QWidget *widget, const QColor &color, int inset)
{
    const int width = RingWidth(widget) + inset;
    const QRect outer = widget->rect().adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // For a 100 by 30 widget at 96 dpi with no inset, inner is 96 by 26 at (2, 2): the bands cover
    // rows 0-1 and 28-29, and the sides fill the 26 rows between, so no pixel is painted twice.
    const QRect inner = outer.adjusted(width, width, -width, -width);
    painter.drawRect(QRect(outer.left(), outer.top(), outer.width(), width));
    // QRect's bottom() and right() are the last pixel inside, hence the + 1 here and for the right
    // side.
    painter.drawRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width));
    painter.drawRect(QRect(outer.left(), inner.top(), width, inner.height()));
    painter.drawRect(QRect(inner.right() + 1, inner.top(), width, inner.height()));
    painter.restore();
}

QColor FocusRingColorOn(const QColor &shown)
{
    const Rgb8 colour = ToRgb8(FromQColor(shown));
    // A tie goes to black.
    return ContrastRatio(colour, {0, 0, 0}) >= ContrastRatio(colour, {255, 255, 255}) ? Qt::black : Qt::white;
}

