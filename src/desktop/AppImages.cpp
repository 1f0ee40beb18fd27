#include "AppImages.h"

#include "FirstFrame.h"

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

// Follows the window's screen from its first showing, when it has just been made.
class ScreenWatch final : public QObject
{
public:
    ScreenWatch(QWidget *window, QLabel *logo)
        : QObject(window),
          window(window),
          logo(logo)
    {
        ShowLogo();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            window->removeEventFilter(this);
            connect(window->windowHandle(), &QWindow::screenChanged, this, &ScreenWatch::ShowLogo);
        }
        return false;
    }

private:
    void ShowLogo() { logo->setPixmap(LogoPixmap(logo->width(), window->devicePixelRatioF())); }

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

void ShowWindowImages(QWidget *window, QLabel *logo)
{
    new ScreenWatch(window, logo);
    AfterFirstFrame(window, [window] {
        if (!window->testAttribute(Qt::WA_SetWindowIcon))
            window->setWindowIcon(ApplicationIcon());
    });
}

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
