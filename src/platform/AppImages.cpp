#include "AppImages.h"

#include <QBitmap>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Read as PNG and nothing else: left to guess, Qt would load every image
// format plugin first, which costs start-up time and shows nothing more.
QPixmap ResourcePng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
        icon.addPixmap(ResourcePng(u":/icons/%1x%1/tintrex.png"_s.arg(side)));
    return icon;
}

void ShowWindowImages(QWidget *window, QLabel *logo) { new WindowImages(window, logo); }

QPixmap LogoPixmap(int logicalSize, double devicePixelRatio)
{
    const int deviceSize = qRound(logicalSize * devicePixelRatio);
    const int drawn = std::clamp((deviceSize + 31) / 32, 1, 3);
    QPixmap logo = ResourcePng(drawn == 1 ? u":/logo.png"_s : u":/logo@%1x.png"_s.arg(drawn));
    const QColor background = logo.toImage().pixelColor(0, logo.height() - 1);
    logo.setMask(logo.createMaskFromColor(background, Qt::MaskInColor));
    if (logo.width() != deviceSize) // masked first, so the smoothed edge blends into the window
        logo = logo.scaled(deviceSize, deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    logo.setDevicePixelRatio(double(deviceSize) / logicalSize);
    return logo;
}
