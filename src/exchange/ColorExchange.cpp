#include "ColorExchange.h"

#include "ColorMime.h"
#include "TPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QShortcut>

TColorExchange::TColorExchange(QWidget *window, TPanel *preview, std::function<TColor()> current,
                               std::function<QString(TColor)> code)
    : QObject(window),
      current(std::move(current)),
      code(std::move(code))
{
    connect(new QShortcut(QKeySequence::Copy, window), &QShortcut::activated, this, [this] { Copy(true); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window), &QShortcut::activated, this,
            [this] { Copy(false); });
    connect(new QShortcut(QKeySequence::Paste, window), &QShortcut::activated, this,
            [this] { emit pasted(ColorFromMimeData(QApplication::clipboard()->mimeData())); });
    connect(preview, &TPanel::dragStarted, this, [this, preview] {
        const TColor color = this->current();
        ColorDrag(preview, color, this->code(color))->exec(Qt::CopyAction);
    });
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void TColorExchange::Copy(bool withHash)
{
    const TColor color = current();
    const QString text = withHash ? code(color) : code(color).sliced(1);
    QApplication::clipboard()->setMimeData(ColorMimeData(color, text));
    emit copied(text);
}

bool TColorExchange::eventFilter(QObject * /*watched*/, QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(event);
    const std::optional<TColor> color = ColorFromMimeData(drop->mimeData());
    if (color) {
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            emit dropped(*color);
    }
    return true;
}
