// The toolkit's floor: a Qt Widgets window of the same size with the same kinds
// of controls as Tintrex, and nothing else. Start-up can hardly beat this.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(381, 192);
    auto *preview = new QLabel(QStringLiteral("Text"), &window);
    preview->setGeometry(8, 8, 97, 73);
    for (int i = 0; i < 3; ++i) {
        (new QLabel(QStringLiteral("RED: 0"), &window))->setGeometry(120, 8 + 48 * i, 249, 13);
        (new QScrollBar(Qt::Horizontal, &window))->setGeometry(120, 24 + 48 * i, 249, 17);
    }
    (new QLineEdit(QStringLiteral("#000000"), &window))->setGeometry(8, 88, 97, 28);
    (new QPushButton(QStringLiteral("HTML -> Color"), &window))->setGeometry(8, 128, 97, 17);
    (new QPushButton(QStringLiteral("Color -> HTML"), &window))->setGeometry(8, 144, 97, 17);
    (new QCheckBox(QStringLiteral("Text"), &window))->setGeometry(16, 168, 49, 17);
    (new QLabel(QStringLiteral("Korvane Inc."), &window))->move(240, 168);
    window.show();
    return QApplication::exec();
}
