#include "TTitleBar.h"

#include "TextScale.h"
#include "WaylandShell.h"

#include <QEvent>
#include <QGridLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// GNOME's light theme for title bars of plain windows, as GTK 3 draws them, in
// pixels at a text scaling of 1.
constexpr int Height = 37; // the bottom border included
constexpr int ButtonSide = 24;
constexpr int ButtonSpacing = 6;
constexpr int Margin = 6;
constexpr int TitleGap = 12; // between the title and the buttons
constexpr QColor ActiveTop(0xe1, 0xde, 0xdb);
constexpr QColor ActiveBottom(0xda, 0xd6, 0xd2);
constexpr QColor ActiveHighlight(0xf9, 0xf8, 0xf8);
constexpr QColor ActiveBorder(0xbf, 0xb8, 0xb1);
constexpr QColor InactiveBackground(0xf6, 0xf5, 0xf4);
constexpr QColor InactiveBorder(0xd5, 0xd0, 0xcc);
constexpr QColor ActiveText(0x2e, 0x34, 0x36);
constexpr QColor InactiveText(0x92, 0x95, 0x95);
// The window's edge: GTK 3's top corners and the border it draws around its windows.
constexpr qreal CornerRadius = 8;
constexpr QColor EdgeBorder(0, 0, 0, 59); // black at 23%

bool everywhere = false;

const QString EdgeName = u"windowEdge"_s;

// The edge GNOME gives the windows that draw their own title bars, drawn over the
// window's own pixels: it has no room beyond them. Above every other part, and as
// transparent to the pointer as to the eye.
class Edge final : public QWidget
{
public:
    explicit Edge(QWidget *window)
        : QWidget(window)
    {
        setObjectName(EdgeName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
        raise();
    }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath outside;
        outside.addRect(rect());
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(outside.subtracted(Outline(QRectF(rect()))), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(EdgeBorder, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(Outline(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5))); // on the outermost pixels
    }

private:
    // Rounded at the top alone.
    static QPainterPath Outline(const QRectF &area)
    {
        QPainterPath rounded;
        rounded.addRoundedRect(area.adjusted(0, 0, 0, CornerRadius), CornerRadius, CornerRadius);
        QPainterPath within;
        within.addRect(area);
        return rounded.intersected(within);
    }
};

} // namespace

void TTitleBar::AddEverywhere() { everywhere = true; }

void TTitleBar::AddTo(QWidget *window)
{
    if (!everywhere && !NeedsOwnTitleBar())
        return;
    auto *bar = new TTitleBar(window);
    const int height = bar->sizeHint().height();
    if (QLayout *layout = window->layout()) {
        window->setContentsMargins(window->contentsMargins() + QMargins(0, height, 0, 0));
        // An empty item as wide as the bar needs: whatever sizes the window from
        // its layout leaves room for the whole title.
        bar->room = new QSpacerItem(bar->minimumSizeHint().width(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        if (auto *grid = qobject_cast<QGridLayout *>(layout))
            grid->addItem(bar->room, grid->rowCount(), 0, 1, grid->columnCount()); // a row of its own
        else
            layout->addItem(bar->room);
    } else {
        MakeRoom(window, height);
    }
    window->setMinimumWidth(std::max(window->minimumWidth(), bar->minimumSizeHint().width()));
    // Button hints would bring Qt's own title bar back: Qt drops the frameless hint beside them.
    window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
    // Its corners can show what is behind; the rest it fills itself, as the system did.
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_NoSystemBackground, false); // which that sets, and which fills nothing
    window->setAutoFillBackground(true);
    new Edge(window);
}

void TTitleBar::Rescale(QWidget *window, double textScale)
{
    auto *bar = window->findChild<TTitleBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    const int before = bar->height();
    bar->scale = textScale;
    bar->setGeometry(0, 0, window->width(), bar->Scaled(Height));
    if (bar->room) {
        window->setContentsMargins(window->contentsMargins() + QMargins(0, bar->height() - before, 0, 0));
        bar->room->changeSize(bar->minimumSizeHint().width(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        window->layout()->invalidate();
    } else {
        MakeRoom(window, bar->height());
        window->setMinimumWidth(std::max(window->minimumWidth(), bar->minimumSizeHint().width()));
    }
    bar->update();
}

// The contents move down below the bar, which the window grows by.
void TTitleBar::MakeRoom(QWidget *window, int height)
{
    for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<TTitleBar *>(child) && child->objectName() != EdgeName && !child->isWindow())
            child->move(child->pos() + QPoint(0, height));
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize size = window->size() + QSize(0, height);
    if (fixed)
        window->setFixedSize(size);
    else
        window->resize(size);
}

TTitleBar::TTitleBar(QWidget *window)
    : QWidget(window),
      buttons(window->windowFlags()),
      scale(TTextScale::Factor())
{
    setObjectName(u"titleBar"_s);
    setAttribute(Qt::WA_Hover); // the buttons light up under the pointer
    setMouseTracking(true);
    setGeometry(0, 0, window->width(), Scaled(Height));
    window->installEventFilter(this);
    raise();
}

int TTitleBar::Scaled(int pixels) const
{
    return qRound(pixels * scale);
}

QSize TTitleBar::sizeHint() const
{
    return {minimumSizeHint().width(), Scaled(Height)};
}

// Room for the whole title, centred between two equal button areas.
QSize TTitleBar::minimumSizeHint() const
{
    const int shown = int(buttons.testFlag(Qt::WindowCloseButtonHint)) + int(buttons.testFlag(Qt::WindowMinimizeButtonHint));
    const int buttonArea = Scaled(Margin) + shown * (Scaled(ButtonSide) + Scaled(ButtonSpacing));
    const int title = QFontMetrics(TitleFont()).horizontalAdvance(window()->windowTitle());
    return {2 * (buttonArea + Scaled(TitleGap)) + title, Scaled(Height)};
}

QFont TTitleBar::TitleFont() const
{
    QFont font;
    font.setFamilies({u"Cantarell"_s, u"DejaVu Sans"_s});
    font.setPointSizeF(11 * scale);
    font.setBold(true);
    return font;
}

QRect TTitleBar::ButtonRect(Button button) const
{
    const int side = Scaled(ButtonSide);
    const int top = (height() - 1 - side) / 2;
    const int closeLeft = width() - Scaled(Margin) - side;
    if (button == Button::Close && buttons.testFlag(Qt::WindowCloseButtonHint))
        return {closeLeft, top, side, side};
    if (button == Button::Minimise && buttons.testFlag(Qt::WindowMinimizeButtonHint))
        return {closeLeft - Scaled(ButtonSpacing) - side, top, side, side};
    return {};
}

TTitleBar::Button TTitleBar::ButtonAt(QPoint point) const
{
    for (Button button : {Button::Minimise, Button::Close})
        if (ButtonRect(button).contains(point))
            return button;
    return Button::None;
}

bool TTitleBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window()) {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(0, 0, window()->width(), height());
            if (auto *edge = window()->findChild<QWidget *>(EdgeName, Qt::FindDirectChildrenOnly))
                edge->setGeometry(window()->rect());
            break;
        case QEvent::Show:
            // Its window is made by now and not yet shown. Not made by winId() earlier:
            // that makes every child of the dialog's owner native, the owner's bar too,
            // and a native bar gets no pointer moves on Wayland.
            if (window()->isModal() || window()->windowType() == Qt::Dialog)
                PlaceOnParent(window()->windowHandle());
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
        }
    }
    return false;
}

void TTitleBar::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    const QRect area(0, 0, width(), height() - 1);
    if (active) {
        QLinearGradient gradient(0, 1, 0, height() - 2);
        gradient.setColorAt(0, ActiveTop);
        gradient.setColorAt(1, ActiveBottom);
        painter.fillRect(area, gradient);
        painter.fillRect(0, 0, width(), 1, ActiveHighlight);
    } else {
        painter.fillRect(area, InactiveBackground);
    }
    painter.fillRect(0, height() - 1, width(), 1, active ? ActiveBorder : InactiveBorder);

    const QColor ink = active ? ActiveText : InactiveText;
    painter.setPen(ink);
    painter.setFont(TitleFont());
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, window()->windowTitle());

    painter.setRenderHint(QPainter::Antialiasing);
    for (Button button : {Button::Minimise, Button::Close}) {
        const QRect rect = ButtonRect(button);
        if (rect.isNull())
            continue;
        if (button == hovered || button == pressed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, button == pressed ? 40 : 20));
            painter.drawEllipse(rect);
        }
        painter.setPen(QPen(ink, 2 * scale, Qt::SolidLine, Qt::FlatCap)); // as heavy as GTK's glyphs
        const int inset = Scaled(8);
        const QRectF glyph = QRectF(rect).adjusted(inset, inset, -inset, -inset);
        if (button == Button::Close) {
            painter.drawLine(glyph.topLeft(), glyph.bottomRight());
            painter.drawLine(glyph.bottomLeft(), glyph.topRight());
        } else {
            painter.drawLine(glyph.bottomLeft(), glyph.bottomRight());
        }
    }
}

void TTitleBar::mousePressEvent(QMouseEvent *event)
{
    // On the press, as GTK opens it: the compositor takes the pointer from there.
    if (event->button() == Qt::RightButton && window()->windowHandle())
        ShowWindowMenu(window()->windowHandle(), mapTo(window(), event->position().toPoint()));
    if (event->button() != Qt::LeftButton)
        return;
    pressed = ButtonAt(event->position().toPoint());
    if (pressed == Button::None && window()->windowHandle())
        window()->windowHandle()->startSystemMove();
    update();
}

void TTitleBar::mouseMoveEvent(QMouseEvent *event)
{
    const Button under = ButtonAt(event->position().toPoint());
    if (under != hovered) {
        hovered = under;
        update();
    }
}

void TTitleBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const Button released = ButtonAt(event->position().toPoint()) == pressed ? pressed : Button::None;
    pressed = Button::None;
    update();
    if (released == Button::Close)
        window()->close();
    else if (released == Button::Minimise)
        window()->showMinimized();
}

void TTitleBar::leaveEvent(QEvent * /*event*/)
{
    hovered = Button::None;
    update();
}
