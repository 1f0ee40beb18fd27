#include "FormsMenu.h"

#include "ColorFormats.h"
#include "ColorMime.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QShortcut>
#include <QStyle>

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

void TFormsMenu::Popup(TColor color, const std::vector<TColor> &recent, QPoint globalPos, QMenu *controlMenu)
{
    shown = color;
    const QList<QAction *> forms = actions();
    for (std::size_t i = 0; i < AllColorForms.size(); ++i)
        forms[qsizetype(i)]->setText(WriteColor(AllColorForms[i], ToRgb8(color)));
    ListRecent(recent);
    const QList<QAction *> entries = actions();

    QMenu *menu = this;
    if (controlMenu) {
        menu = controlMenu;
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addActions(entries);
    }
    menu->popup(globalPos);
}

// Made afresh each time the menu opens, as the colours change with every step. Each entry's
// text is its code, which is also what a screen reader says of it.
void TFormsMenu::ListRecent(const std::vector<TColor> &recent)
{
    const QList<QAction *> entries = actions();
    for (auto i = qsizetype(AllColorForms.size()); i < entries.size(); ++i)
        delete entries[i];
    if (recent.empty())
        return;
    addSeparator();
    const double pixelRatio = devicePixelRatioF();
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    for (TColor color : recent) {
        QPixmap swatch(QSize(side, side) * pixelRatio);
        swatch.setDevicePixelRatio(pixelRatio);
        swatch.fill(ToQColor(color));
        QPainter frame(&swatch); // so that a swatch of the menu's own colour still shows
        frame.setPen(palette().color(QPalette::Text));
        frame.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
        frame.end();
        QAction *entry = addAction(QIcon(swatch), WriteColor(ColorForm::Hash, ToRgb8(color)));
        connect(entry, &QAction::triggered, this, [this, color] { emit recentChosen(color); });
    }
}
