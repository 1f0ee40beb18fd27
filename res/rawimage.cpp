// Turns a PNG into the pixels the program reads with no decoding: the width and the
// height as 32-bit numbers, then the rows as premultiplied ARGB32, in this machine's
// byte order (ReadRawImage in src/desktop/AppImages.cpp). With --key, the colour of
// the bottom-left pixel, the drawing's own background, becomes transparent.
//   rawimage [--key] IN.png OUT
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    const bool key = argc == 4 && std::strcmp(argv[1], "--key") == 0;
    if (argc != (key ? 4 : 3)) {
        std::fprintf(stderr, "usage: rawimage [--key] IN.png OUT\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[argc - 2]), "png");
    if (image.isNull()) {
        std::fprintf(stderr, "rawimage: cannot read %s\n", argv[argc - 2]);
        return 1;
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (key) {
        const QRgb background = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] == background)
                    row[x] = 0;
        }
    }
    QFile out(QString::fromLocal8Bit(argv[argc - 1]));
    const std::uint32_t size[] = {std::uint32_t(image.width()), std::uint32_t(image.height())};
    bool written = out.open(QIODevice::WriteOnly)
                   && out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; written && y < image.height(); ++y)
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), qint64(size[0]) * 4)
                  == qint64(size[0]) * 4;
    if (!written) {
        std::fprintf(stderr, "rawimage: cannot write %s\n", argv[argc - 1]);
        return 1;
    }
    return 0;
}
