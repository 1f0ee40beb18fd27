#include "FormsMenu.h"

#include "ColorFormats.h"
#include "ColorMime.h"
#include "FirstFrame.h"
#include "MenuAccessibility.h"
#include "PairMenus.h"
#include "Swatch.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <QContextMenuEvent>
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

// A popup's icon is shown nowhere; the window's, which it would take, is made ready for the
// window system in each of its sizes when the popup's window is made.
void NoIcon(QMenu *menu) { menu->setWindowIcon(QIcon()); }

QString RecentHeading() { return TFormsMenu::tr("Recent colours"); }

} // namespace

// The menu is drawn in the desktop's font, which the window does not use: its engine, and
// the glyphs of what the menu can show, made while nothing else is going on, so that its
// first opening draws from them.
void PrepareMenuFont(QWidget *window)
{
    AfterFirstFrame(window, [window] {
        const TPairMenus::Titles titles = TPairMenus::FixedTitles();
        // Every character of the written forms and the recent codes, the names' letters, and the titles.
        QString shown = QStringList {u"#0123456789ABCDEF (),.%: abcdefghijklmnopqrstuvwxyz"_s, RecentHeading(),
                                     titles.readable, titles.shades, titles.harmonies, titles.vision}
                            .join(QString());
        std::sort(shown.begin(), shown.end());
        shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
        QTextLayout line(shown, QApplication::font("QMenu"));
        line.beginLayout();
        line.createLine();
        line.endLayout();
        const qreal ratio = window->devicePixelRatioF();
        const QRectF bounds = line.boundingRect();
        QImage scratch(qCeil((bounds.width() + 1) * ratio), qCeil(bounds.height() * ratio), QImage::Format_RGB32);
        scratch.setDevicePixelRatio(ratio);
        QPainter painter(&scratch);
        // A glyph is made for each quarter of a pixel it may start at.
        for (const qreal start : {0.0, 0.25, 0.5, 0.75})
            line.draw(&painter, QPointF(start / ratio, 0));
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
    pairMenus = new TPairMenus(this);
    connect(pairMenus, &TPairMenus::chosen, this, &TFormsMenu::suggestionChosen);
    connect(pairMenus, &TPairMenus::visionWanted, this, &TFormsMenu::visionWanted);
    connect(pairMenus, &TPairMenus::copied, this, &TFormsMenu::copied);
}

void TFormsMenu::Popup(const MenuPair &pair, const std::vector<TColor> &recent, QWidget *control, QPoint at, bool byKeyboard)
{
    shown = pair.color;
    const QList<QAction *> forms = actions();
    for (std::size_t i = 0; i < AllColorForms.size(); ++i)
        forms[qsizetype(i)]->setText(WriteColor(AllColorForms[i], ToRgb8(pair.color)));
    pairMenus->Show(pair);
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
    qDeleteAll(recentEntries);
    recentEntries.clear();
    if (recent.empty())
        return;
    recentEntries.append(addSeparator());
    recentEntries.append(addAction(RecentHeading())); // a heading, which the keys pass over
    recentEntries.last()->setEnabled(false);
    for (TColor color : recent) {
        const QString code = WriteColor(ColorForm::Hash, ToRgb8(color));
        QAction *entry = addAction(Swatch(this, color), code);
        SpeakAs(entry, tr("Apply %1").arg(code)); // heard apart from the forms, which show the same code
        connect(entry, &QAction::triggered, this, [this, color] { emit recentChosen(color); });
        recentEntries.append(entry);
    }
}
