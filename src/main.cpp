#include "uMain.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Tintrex"_s);

    TfrmMain window;
    frmMain = &window;
    window.show();
    return application.exec();
}
