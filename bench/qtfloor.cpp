// The toolkit's floor: a Qt Widgets window of the same size with the same kinds
// of controls as Tintrex, and nothing else. Start-up can hardly beat this.
//   qtfloor [--fonts] [--use]
// --fonts sets the fonts Tintrex's window is drawn in on the same controls, as Qt has it
// done: the window's, the preview's, the channels' in bold and the code field's.
// --use also gives it what bench/firstframe.cpp uses, each made when first used, as
// bare as Qt makes it: the same menu on the preview (its entries at black, submenus empty), a colour dialog on Color -> HTML,
// and Ctrl+V, which shows a pasted code in the preview, the labels and the field; the bars
// then run over a channel's range and show each move there as well.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList options = QApplication::arguments().mid(1);
    const auto font = [](const QStringList &families, int pixels, bool bold = false) {
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(pixels);
        font.setBold(bold);
        font.setStyleStrategy(QFont::NoFontMerging);
        return font;
    };
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList arial = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
    const bool fonts = options.contains(QStringLiteral("--fonts"));
    QWidget window;
    window.setFixedSize(381, 192);
    if (fonts)
        window.setFont(font(sans, 11));
    auto *preview = new QLabel(QStringLiteral("Text"), &window);
    preview->setGeometry(8, 8, 97, 73);
    QLabel *channels[3];
    QScrollBar *bars[3];
    for (int i = 0; i < 3; ++i) {
        channels[i] = new QLabel(QStringLiteral("RED: 0"), &window);
        channels[i]->setGeometry(120, 8 + 48 * i, 249, 13);
        bars[i] = new QScrollBar(Qt::Horizontal, &window);
        bars[i]->setGeometry(120, 24 + 48 * i, 249, 17);
    }
    auto *code = new QLineEdit(QStringLiteral("#000000"), &window);
    code->setGeometry(8, 88, 97, 28);
    (new QPushButton(QStringLiteral("HTML -> Color"), &window))->setGeometry(8, 128, 97, 17);
    auto *colorButton = new QPushButton(QStringLiteral("Color -> HTML"), &window);
    colorButton->setGeometry(8, 144, 97, 17);
    (new QCheckBox(QStringLiteral("Text"), &window))->setGeometry(16, 168, 49, 17);
    (new QLabel(QStringLiteral("Korvane Inc."), &window))->move(240, 168);
    if (fonts) {
        preview->setFont(font(arial, 21, true));
        for (QLabel *channel : channels)
            channel->setFont(font(sans, 11, true));
        code->setFont(font(arial, 19));
    }

    if (options.contains(QStringLiteral("--use"))) {
        code->setReadOnly(true); // as Tintrex's, so that Ctrl+V is the window's and not the field's
        QMenu *menu = nullptr;
        preview->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(preview, &QWidget::customContextMenuRequested, &window, [&](QPoint at) {
            if (!menu) {
                menu = new QMenu(&window);
                for (const char *form : {"#000000", "000000", "rgb(0 0 0)", "rgb(0, 0, 0)", "hsl(0 0% 0%)",
                                         "hwb(0 0% 100%)", "oklch(0% 0 0)", "0, 0, 0", "0.0, 0.0, 0.0",
                                         "hsv(0 0% 0%)", "Copy name: black"})
                    menu->addAction(QString::fromLatin1(form));
                menu->addSeparator();
                for (const char *submenu : {"Make readable", "Apply a shade", "Apply a harmony"})
                    menu->addMenu(QString::fromLatin1(submenu));
                menu->addAction(QStringLiteral("Colour vision views…"));
            }
            menu->popup(preview->mapToGlobal(at));
        });
        QColorDialog *dialog = nullptr;
        QObject::connect(colorButton, &QPushButton::clicked, &window, [&] {
            if (!dialog) {
                dialog = new QColorDialog(&window);
                dialog->setOption(QColorDialog::DontUseNativeDialog);
            }
            dialog->setCurrentColor(preview->palette().color(QPalette::Window));
            dialog->exec();
        });
        // A filled preview, as Tintrex's, so that a paste only changes its colour.
        preview->setAutoFillBackground(true);
        QPalette black = preview->palette();
        black.setColor(QPalette::Window, Qt::black);
        preview->setPalette(black);
        QObject::connect(new QShortcut(QKeySequence::Paste, &window), &QShortcut::activated, &window, [&] {
            const QColor color = QColor::fromString(QApplication::clipboard()->text());
            if (!color.isValid())
                return;
            QPalette palette = preview->palette();
            palette.setColor(QPalette::Window, color);
            preview->setPalette(palette);
            for (QLabel *channel : channels)
                channel->setText(QStringLiteral("RED: %1").arg(color.red()));
            code->setText(color.name(QColor::HexRgb).toUpper());
        });
        // Bars over the channel's range, each move showing its colour as a paste does.
        for (int i = 0; i < 3; ++i) {
            bars[i]->setRange(0, 255);
            bars[i]->setPageStep(1);
            QObject::connect(bars[i], &QScrollBar::valueChanged, &window, [&, i](int value) {
                QColor color = preview->palette().color(QPalette::Window);
                int channel[3] = {color.red(), color.green(), color.blue()};
                channel[i] = value;
                color.setRgb(channel[0], channel[1], channel[2]);
                QPalette palette = preview->palette();
                palette.setColor(QPalette::Window, color);
                preview->setPalette(palette);
                channels[i]->setText(QStringLiteral("RED: %1").arg(value));
                code->setText(color.name(QColor::HexRgb).toUpper());
            });
        }
    }
    window.show();
    return QApplication::exec();
}
