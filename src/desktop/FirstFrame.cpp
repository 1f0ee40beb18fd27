/*
 * Filters a window's events until its first paint, then posts itself an event whose delivery runs
 * the callback and ends the watcher; being the window's child, it goes with the callback unrun if
 * the window is destroyed first.
 */
#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

class FirstFrameWatch final : public QObject
{
public:
    FirstFrameWatch(QWidget *window, std::function<void()> then)
        : QObject(window),
          then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Otherwise a second paint before the posted event arrives would run the callback
            // twice.
            watched->removeEventFilter(this);
            // Posted while the frame is painted, so it comes once the frame is out.
            QCoreApplication::postEvent(this, new QEvent(FrameOutEvent));
        }
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != FrameOutEvent)
            return QObject::event(event);
        then();
        // Not deleted at once, as its own event handler is still running.
        deleteLater();
        return true;
    }

private:
    inline static const auto FrameOutEvent = QEvent::Type(QEvent::registerEventType());
    std::function<void()> then;
};

} // namespace

void AfterFirstFrame(QWidget *window, std::function<void()> then) { new FirstFrameWatch(window, std::move(then)); }
