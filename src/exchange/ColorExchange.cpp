/*
 * Carries colours between the window and other programs. Copy keys and preview drags ask the two
 * callbacks for the current colour and its code at that moment, so no colour is stored here.
 * Pastes and drops both go through ReadMimeColor and then Take, which emits either the signal it
 * was handed or refused with a message.
 */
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
            [this] { Take(ReadMimeColor(QApplication::clipboard()->mimeData()), &TColorExchange::pasted); });
    connect(preview, &TPanel::dragStarted, this, [this, preview] {
        // Needs this->, as the constructor's parameter of the same name hides the member and has
        // been moved from.
        const TColor color = this->current();
        ColorDrag(preview, color, this->code(color))->exec(Qt::CopyAction);
    });
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void TColorExchange::Copy(bool withHash)
{
    const TColor color = current();
    // sliced(1) needs at least one character, so code must never return an empty string.
    const QString text = withHash ? code(color) : code(color).sliced(1);
    QApplication::clipboard()->setMimeData(ColorMimeData(color, text));
    emit copied(text);
}

bool TColorExchange::eventFilter(QObject * /*watched*/, QEvent *event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return false;
    // Holds for both types let through, as QDragEnterEvent derives from QDropEvent.
    auto *drop = static_cast<QDropEvent *>(event);
    const TMimeColor brought = ReadMimeColor(drop->mimeData());
    if (brought.color || brought.text) {
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop)
            Take(brought, &TColorExchange::dropped);
    }
    // Returned even when nothing was accepted, so the window's own handlers never see these two
    // events.
    return true;
}

void TColorExchange::Take(const TMimeColor &brought, void (TColorExchange::*taken)(TColor))
{
    if (brought.color)
        emit(this->*taken)(*brought.color);
    else
        emit refused(Refusal(brought.text));
}

QString TColorExchange::Refusal(const std::optional<QString> &text)
{
    // Counted in UTF-16 units once simplified() has folded the whitespace: 40 stay whole, 41
    // become 40 and the ellipsis.
    constexpr qsizetype shownLength = 40;
    QString shown = text ? text->simplified() : QString();
    if (shown.size() > shownLength) {
        // Never half of a character that takes two UTF-16 units.
        shown.truncate(shown[shownLength - 1].isHighSurrogate() ? shownLength - 1 : shownLength);
        shown += u'…';
    }
    // Blank text simplifies to nothing, so it gets the same message as no text.
    return (shown.isEmpty() ? tr("Not a colour: no text.") : tr("Not a colour: «%1»").arg(shown)) + u'\n'
           + tr("Tintrex reads HTML codes such as #1E88E5 or 1E88E5, CSS colours such as rgb(30 136 229), "
                "hsl(208 79% 51%) or RebeccaPurple, and channel values such as 30, 136, 229.");
}
