#include "FormsMenu.h"

#include "ColorFormats.h"
#include "ColorMime.h"
#include "FirstFrame.h"
#include "MenuAccessibility.h"
#include "PairMenus.h"
#include "Swatch.h"

#include <QApplication>
#include <QClipboard>
#include <QRawFont>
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
    recentEntries.append(addAction(tr("Recent colours"))); // a heading, which the keys pass over
    recentEntries.last()->setEnabled(false);
    for (TColor color : recent) {
        const QString code = WriteColor(ColorForm::Hash, ToRgb8(color));
        QAction *entry = addAction(Swatch(this, color), code);
        SpeakAs(entry, tr("Apply %1").arg(code)); // heard apart from the forms, which show the same code
        connect(entry, &QAction::triggered, this, [this, color] { emit recentChosen(color); });
        recentEntries.append(entry);
    }
}
