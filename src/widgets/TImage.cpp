/*
 * A label that emits clicked() both for a left button released over it and for an assistive tool's
 * press action, which arrives through the interface the factory makes.
 */
#include "TImage.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {

class TImageAccessible : public QAccessibleWidget
{
public:
    explicit TImageAccessible(TImage *image)
        : QAccessibleWidget(image, QAccessible::Link)
    {
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            emit static_cast<TImage *>(widget())->clicked();
    }
};

QAccessibleInterface *AccessibleTImage(const QString &className, QObject *object)
{
    auto *image = qobject_cast<TImage *>(object);
    // Null for other objects leaves them to Qt's other factories.
    return image && className == "TImage"_L1 ? new TImageAccessible(image) : nullptr;
}

} // namespace

TImage::TImage(QWidget *parent)
    : QLabel(parent)
{
    // A function's static is initialised once, so the first picture installs the factory and later
    // ones add no duplicate.
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleTImage), true);
    Q_UNUSED(factoryInstalled);
    setCursor(Qt::PointingHandCursor);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    // A press left unaccepted, such as a right one, goes on to the parent widget.
    event->setAccepted(event->button() == Qt::LeftButton);
}

// Like a button: the click counts only if released over the picture.
void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
