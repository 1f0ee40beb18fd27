#include "FormsMenu.h"

#include "ColorFormats.h"
#include "ColorMime.h"
#include "FirstFrame.h"
#include "MenuAccessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QRawFont>
#include <QContextMenuEvent>
#include <QIconEngine>
#include <QLineEdit>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// The X11 platform also makes the Menu key a context menu request of its own: taken as
// well, it opened a second menu behind the first, which Escape then left open. The keys
// are the shortcuts' alone.
class MouseMenuRequests : public QObject
{
public:
    MouseMenuRequests(QWidget *control, std::function<void(QPoint, bool)> show)
        : QObject(control),
          show(std::move(show))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        const auto *request = static_cast<QContextMenuEvent *>(event);
        if (request->reason() == QContextMenuEvent::Mouse)
            show(request->pos(), false);
        return true;
    }

private:
    std::function<void(QPoint, bool)> show;
};

// A recent colour's swatch, drawn each time the menu draws it. An icon of pixmaps left its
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

// A popup's icon is shown nowhere; the window's, which it would take, is made ready for the
// window system in each of its sizes when the popup's window is made.
void NoIcon(QMenu *menu) { menu->setWindowIcon(QIcon()); }

} // namespace

void PrepareMenuFont(QWidget *window)
{
    AfterFirstFrame(window, [] {
        const QRawFont font = QRawFont::fromFont(QApplication::font("QMenu"));
        // Every character the written forms and the recent codes can show.
        (void)font.advancesForGlyphIndexes(font.glyphIndexesForString(u"#0123456789ABCDEF bcghklorsvw(),.%"_s));
    });
}

void OnMenuRequest(QWidget *control, QObject *context, const std::function<void(QPoint at, bool byKeyboard)> &show)
{
    new MouseMenuRequests(control, show);
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto *shortcut = new QShortcut(keys, control);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, context,
                         [control, show] { show(control->rect().center(), true); });
    }
}

TFormsMenu::TFormsMenu(QWidget *parent)
    : QMenu(parent)
{
    NoIcon(this);
    setTitle(tr("Copy as"));
    for (std::size_t i = 0; i < AllColorForms.size(); ++i) {
        QAction *entry = addAction(QString());
        connect(entry, &QAction::triggered, this,
                [this, entry] {
                    QApplication::clipboard()->setMimeData(ColorMimeData(shown, entry->text()));
                    emit copied(entry->text());
                });
    }
}

void TFormsMenu::Popup(TColor color, const std::vector<TColor> &recent, QWidget *control, QPoint at, bool byKeyboard)
{
    shown = color;
    const QList<QAction *> forms = actions();
    for (std::size_t i = 0; i < AllColorForms.size(); ++i)
        forms[qsizetype(i)]->setText(WriteColor(AllColorForms[i], ToRgb8(color)));
    ListRecent(recent);
    const QList<QAction *> entries = actions();

    QMenu *menu = this;
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        menu = field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        NoIcon(menu);
        menu->setTitle(title());
        menu->addSeparator();
        menu->addActions(entries);
    }
    menu->popup(control->mapToGlobal(at));
    if (!byKeyboard)
        return;
    for (QAction *entry : menu->actions()) {
        if (entry->isEnabled() && entry->isVisible() && !entry->isSeparator()) {
            menu->setActiveAction(entry);
            return;
        }
    }
}

// Made afresh each time the menu opens, as the colours change with every step, under a heading.
// Each entry shows its code and is spoken as applying it.
void TFormsMenu::ListRecent(const std::vector<TColor> &recent)
{
    const QList<QAction *> entries = actions();
    for (auto i = qsizetype(AllColorForms.size()); i < entries.size(); ++i)
        delete entries[i];
    if (recent.empty())
        return;
    addSeparator();
    addAction(tr("Recent colours"))->setEnabled(false); // a heading, which the keys pass over
    const QColor frame = palette().color(QPalette::Text);
    for (TColor color : recent) {
        const QString code = WriteColor(ColorForm::Hash, ToRgb8(color));
        QAction *entry = addAction(QIcon(new SwatchIcon(ToQColor(color), frame)), code);
        SpeakAs(entry, tr("Apply %1").arg(code)); // heard apart from the forms, which show the same code
        connect(entry, &QAction::triggered, this, [this, color] { emit recentChosen(color); });
    }
}
