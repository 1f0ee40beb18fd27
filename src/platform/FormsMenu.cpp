#include "FormsMenu.h"

#include "ColorFormats.h"
#include "ColorMime.h"

#include <QApplication>
#include <QClipboard>
#include <QShortcut>

void OnMenuRequest(QWidget *control, QObject *context, const std::function<void(QPoint)> &show)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, context, show);
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto *shortcut = new QShortcut(keys, control);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, context, [control, show] { show(control->rect().center()); });
    }
}

TFormsMenu::TFormsMenu(QWidget *parent)
    : QMenu(parent)
{
    for (std::size_t i = 0; i < AllColorForms.size(); ++i) {
        QAction *entry = addAction(QString());
        connect(entry, &QAction::triggered, this,
                [this, entry] { QApplication::clipboard()->setMimeData(ColorMimeData(shown, entry->text())); });
    }
}

void TFormsMenu::Popup(TColor color, QPoint globalPos, QMenu *controlMenu)
{
    shown = color;
    const QList<QAction *> entries = actions();
    for (std::size_t i = 0; i < AllColorForms.size(); ++i)
        entries[qsizetype(i)]->setText(WriteColor(AllColorForms[i], ToRgb8(color)));

    QMenu *menu = this;
    if (controlMenu) {
        menu = controlMenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addActions(entries);
    }
    menu->popup(globalPos);
}
