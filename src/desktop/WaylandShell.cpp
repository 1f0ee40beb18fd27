/*
 * Loads a separate Wayland module at run time, when first needed, and forwards the window-frame
 * requests to the functions resolved in it. The outcome, found or not, is kept for the whole run,
 * so the QGuiApplication must exist before the first request. Off Wayland, or where no complete
 * module loads, the function pointers stay null and the requests do nothing.
 */
#include "WaylandShell.h"

#include "Compositor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QPoint>

using namespace Qt::StringLiterals;

namespace {

struct Module
{
    decltype(&TintrexCompositorDrawsTitleBars) drawsTitleBars = nullptr;
    decltype(&TintrexPlaceOnParent) placeOnParent = nullptr;
    decltype(&TintrexShowWindowMenu) showWindowMenu = nullptr;
};

// Loaded on Wayland alone, from beside the program (a build) or where it is installed.
const Module &Wayland()
{
    static const Module module = [] {
        Module found;
        if (QGuiApplication::platformName() != u"wayland"_s)
            return found;
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString &path : {folder + u"/tintrex-wayland"_s,
                                    folder + u"/" TINTREX_WAYLAND_MODULE_FOLDER "/tintrex-wayland"_s}) {
            // Going out of scope does not unload the library, so the resolved pointers stay valid
            // after the loop.
            QLibrary library(path);
            if (!library.load())
                continue;
            found.drawsTitleBars = reinterpret_cast<decltype(found.drawsTitleBars)>(
                library.resolve("TintrexCompositorDrawsTitleBars"));
            found.placeOnParent = reinterpret_cast<decltype(found.placeOnParent)>(library.resolve("TintrexPlaceOnParent"));
            found.showWindowMenu =
                reinterpret_cast<decltype(found.showWindowMenu)>(library.resolve("TintrexShowWindowMenu"));
            const auto activateOnlyWhenAsked = reinterpret_cast<decltype(&TintrexActivateOnlyWhenAsked)>(
                library.resolve("TintrexActivateOnlyWhenAsked"));
            // All four functions or none: a module lacking one is passed over for the next folder,
            // its pointers cleared below.
            if (found.drawsTitleBars && found.placeOnParent && found.showWindowMenu && activateOnlyWhenAsked) {
                activateOnlyWhenAsked();
                return found;
            }
            found = {};
        }
        qWarning("Tintrex: no Wayland module beside the program or in " TINTREX_WAYLAND_MODULE_FOLDER
                 "; the window is framed as Qt frames it");
        return found;
    }();
    return module;
}

} // namespace

bool NeedsOwnTitleBar()
{
    // The variables come first, so that with either one set, even to nothing, the module is not
    // loaded for this answer. A null pointer gives false, which leaves the frame to Qt.
    static const bool needed = !qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION")
                               && !qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION") && Wayland().drawsTitleBars
                               && !Wayland().drawsTitleBars();
    return needed;
}

void PlaceOnParent(QWindow *dialog)
{
    if (Wayland().placeOnParent)
        Wayland().placeOnParent(dialog);
}

void ShowWindowMenu(QWindow *window, QPoint at)
{
    if (Wayland().showWindowMenu)
        Wayland().showWindowMenu(window, at.x(), at.y());
}
