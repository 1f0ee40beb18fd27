#include "MenuAccessibility.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

const char SpokenName[] = "spokenName";

// The entry of another menu that opens menu as its submenu, if one does.
QAction *EntryOpening(const QMenu *menu)
{
    QAction *entry = menu->menuAction();
    for (QObject *associated : entry->associatedObjects())
        if (associated != menu && qobject_cast<QMenu *>(associated))
            return entry;
    return nullptr;
}

// The menus of the window's controls that are open, in the order they were made; a submenu
// is its entry's, not the window's.
QList<QMenu *> OpenMenus(const QWidget *window)
{
    QList<QMenu *> open;
    for (QMenu *menu : window->findChildren<QMenu *>())
        if (menu->isVisible() && menu->parentWidget()->window() == window && !EntryOpening(menu))
            open << menu;
    return open;
}

// The window as Qt reports it, with its open menus after its controls.
class TWindowWithMenusAccessible : public QAccessibleWidget
{
public:
    explicit TWindowWithMenusAccessible(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + int(OpenMenus(widget()).size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int controls = QAccessibleWidget::childCount();
        if (index < controls)
            return QAccessibleWidget::child(index);
        const QList<QMenu *> open = OpenMenus(widget());
        return index - controls < open.size() ? QAccessible::queryAccessibleInterface(open[index - controls]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (auto *menu = qobject_cast<QMenu *>(child->object())) {
            const auto at = OpenMenus(widget()).indexOf(menu);
            return at < 0 ? -1 : QAccessibleWidget::childCount() + int(at);
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

// Whether the menu's window lists it among its children, so that it can say the window is its parent.
bool InReportedWindow(const QMenu *menu)
{
    const QWidget *owner = menu->parentWidget();
    return owner && dynamic_cast<TWindowWithMenusAccessible *>(QAccessible::queryAccessibleInterface(owner->window()));
}

// The open menu an entry is in: an entry can be in more than one (the forms are in the code
// field's menu too), and a reader is told of the one shown.
QMenu *MenuOf(const QAction *entry)
{
    QMenu *any = nullptr;
    for (QObject *associated : entry->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(associated); menu && InReportedWindow(menu)) {
            if (menu->isVisible())
                return menu;
            any = any ? any : menu;
        }
    }
    return any;
}

class TMenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit TMenuEntryAccessible(QAction *entry)
        : entry(entry)
    {
    }

    bool isValid() const override { return entry && MenuOf(entry); }
    QObject *object() const override { return entry; }
    QWindow *window() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(MenuOf(entry)); }
    // An entry that opens a submenu has it as its one child, as in Qt's own menus.
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && entry->menu() ? QAccessible::queryAccessibleInterface(entry->menu()) : nullptr;
    }
    int childCount() const override { return entry->menu() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && entry->menu() && child->object() == entry->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }

    QString text(QAccessible::Text type) const override
    {
        if (type != QAccessible::Name)
            return {};
        const QString spoken = entry->property(SpokenName).toString();
        return spoken.isEmpty() ? entry->toolTip() : spoken; // the tooltip is the text without its "&"
    }
    void setText(QAccessible::Text /*type*/, const QString & /*text*/) override {}

    QRect rect() const override
    {
        const QMenu *menu = MenuOf(entry);
        const QRect at = menu->actionGeometry(entry);
        return {menu->mapToGlobal(at.topLeft()), at.size()};
    }
    QAccessible::Role role() const override
    {
        return entry->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        const QMenu *menu = MenuOf(entry);
        QAccessible::State state;
        state.invisible = !menu->isVisible() || menu->actionGeometry(entry).isEmpty();
        state.disabled = entry->isSeparator() || !entry->isEnabled();
        state.focusable = !state.disabled;
        state.focused = menu->activeAction() == entry;
        state.checkable = entry->isCheckable();
        state.checked = entry->isChecked();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        if (entry->isSeparator() || !entry->isEnabled())
            return {};
        return {entry->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &name) override
    {
        if (!entry->isEnabled())
            return;
        if (name == pressAction())
            entry->trigger();
        else if (name == showMenuAction())
            MenuOf(entry)->setActiveAction(entry);
    }
    QStringList keyBindingsForAction(const QString & /*name*/) const override { return {}; }

private:
    QPointer<QAction> entry;
};

class TPopupMenuAccessible : public QAccessibleWidget
{
public:
    explicit TPopupMenuAccessible(QMenu *menu)
        : QAccessibleWidget(menu, QAccessible::PopupMenu)
    {
    }

    QAccessibleInterface *parent() const override
    {
        if (QAction *entry = EntryOpening(menu()))
            return QAccessible::queryAccessibleInterface(entry);
        return QAccessible::queryAccessibleInterface(menu()->parentWidget()->window());
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return menu()->title();
        return QAccessibleWidget::text(type);
    }
    // Every entry, as Qt's menu tells which one has the focus by its place among them all.
    int childCount() const override { return int(menu()->actions().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QAction *> entries = menu()->actions();
        return index >= 0 && index < entries.size() ? QAccessible::queryAccessibleInterface(entries[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAction *entry = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
        return entry ? QAccessible::queryAccessibleInterface(entry) : nullptr;
    }

private:
    QMenu *menu() const { return static_cast<QMenu *>(widget()); }
};

QAccessibleInterface *AccessibleMenuParts(const QString &className, QObject *object)
{
    if (auto *menu = qobject_cast<QMenu *>(object); menu && InReportedWindow(menu))
        return new TPopupMenuAccessible(menu);
    if (auto *entry = qobject_cast<QAction *>(object); entry && className == "QAction"_L1 && MenuOf(entry))
        return new TMenuEntryAccessible(entry);
    return nullptr;
}

} // namespace

QAccessibleInterface *WindowWithMenusAccessible(QWidget *window)
{
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleMenuParts), true);
    Q_UNUSED(factoryInstalled);
    return new TWindowWithMenusAccessible(window);
}

void SpeakAs(QAction *entry, const QString &name) { entry->setProperty(SpokenName, name); }
