#include "FontConfiguration.h"
#include "TTitleBar.h"
#include "Translations.h"
#include "uMain.h"

#include <QApplication>
#include <QLocale>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    LoadFontConfiguration();
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"Tintrex"_s);
    // Lets task bars and Wayland compositors match the window to its desktop entry.
    QApplication::setDesktopFileName(u"example.korvane.Tintrex"_s);
    // LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as every program on the desktop reads them.
    UseLanguageOf(QLocale::system());

    TfrmMain window;
    frmMain = &window;
    TTitleBar::AddTo(&window);
    window.show();
    // frmMain outlives the window, but nothing of the program runs after the event loop.
    // NOLINTNEXTLINE(clang-analyzer-core.StackAddressEscape)
    return QApplication::exec();
}
