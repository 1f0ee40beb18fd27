#include "AppImages.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Pixels as res/rawimage.cpp wrote them when building: a PNG, even named as one,
// would have Qt look through every image format plugin before decoding it.
QPixmap ReadRawImage(const QString &path)
{
    const QByteArray bytes = QResource(path).uncompressedData();
    std::uint32_t size[2] = {};
    if (bytes.size() < qsizetype(sizeof size))
        return {};
    std::memcpy(size, bytes.constData(), sizeof size);
    QImage image(static_cast<int>(size[0]), static_cast<int>(size[1]), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || bytes.size() != qsizetype(sizeof size) + image.sizeInBytes())
        return {};
    std::memcpy(image.bits(), bytes.constData() + sizeof size, image.sizeInBytes());
    return QPixmap::fromImage(std::move(image));
}

// Watches the window for its first frame and for its first showing, when it has just been made.
class WindowImages final : public QObject
{
public:
    WindowImages(QWidget *window, QLabel *logo)
        : QObject(window),
          window(window),
          logo(logo)
    {
        ShowLogo();
        window->installEventFilter(this);
    }

protected:
    // The event posted while the first frame is painted comes once it is out.
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !window->testAttribute(Qt::WA_SetWindowIcon))
            QCoreApplication::postEvent(this, new QEvent(SetIconEvent));
        else if (event->type() == QEvent::Show)
            connect(window->windowHandle(), &QWindow::screenChanged, this, &WindowImages::ShowLogo,
                    Qt::UniqueConnection);
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != SetIconEvent || window->testAttribute(Qt::WA_SetWindowIcon))
            return QObject::event(event);
        window->setWindowIcon(ApplicationIcon());
        // Shown before its first frame, the window follows its screen already: nothing more to watch.
        window->removeEventFilter(this);
        return true;
    }

private:
    void ShowLogo() { logo->setPixmap(LogoPixmap(logo->width(), window->devicePixelRatioF())); }

    inline static const auto SetIconEvent = QEvent::Type(QEvent::registerEventType());
    QWidget *window;
    QLabel *logo;
};

} // namespace

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int side : {16, 32, 48})
        icon.addPixmap(ReadRawImage(u":/icons/%1x%1/tintrex.argb"_s.arg(side)));
    return icon;
}

void ShowWindowImages(QWidget *window, QLabel *logo) { new WindowImages(window, logo); }

QPixmap LogoPixmap(int logicalSize, double devicePixelRatio)
{
    const int deviceSize = qRound(logicalSize * devicePixelRatio);
    const int drawn = std::clamp((deviceSize + 31) / 32, 1, 3);
    QPixmap logo = ReadRawImage(drawn == 1 ? u":/logo.argb"_s : u":/logo@%1x.argb"_s.arg(drawn));
    if (logo.width() != deviceSize) // made transparent first, so the smoothed edge blends into the window
        logo = logo.scaled(deviceSize, deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(double(deviceSize) / logicalSize);
    return logo;
}
