#include "Compositor.h"

#include "gtk-shell-client.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <cstring>

namespace {

struct Globals
{
    bool serverSideDecorations = false;
    gtk_shell1 *gtkShell = nullptr;
    wl_event_queue *queue = nullptr;
};

void Announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t /*version*/)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        globals->serverSideDecorations = true;
    else if (std::strcmp(interface, gtk_shell1_interface.name) == 0)
        globals->gtkShell = static_cast<gtk_shell1 *>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
}

void Withdraw(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener RegistryListener = {Announce, Withdraw};

// Qt 6.4 has no public way to its connection; its native interface has one.
void *NativeResource(const char *resource, QWindow *window = nullptr)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return nullptr;
    return window ? native->nativeResourceForWindow(resource, window)
                  : native->nativeResourceForIntegration(resource);
}

// Listed on a queue of Tintrex's own, so that nothing of Qt's is dispatched here;
// what the compositor sends to the objects bound on it waits there unread.
const Globals &Compositor()
{
    static const Globals globals = [] {
        Globals found;
        auto *display = static_cast<wl_display *>(NativeResource("wl_display"));
        if (!display)
            return found;
        found.queue = wl_display_create_queue(display);
        auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), found.queue);
        wl_registry *registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &RegistryListener, &found);
        wl_display_roundtrip_queue(display, found.queue);
        wl_registry_destroy(registry);
        return found;
    }();
    return globals;
}

// Sends the mark when the window is first exposed: its surface is made anew each
// time it is shown, and the compositor places it when its first frame comes, just after.
class ModalMark final : public QObject
{
public:
    explicit ModalMark(QWindow *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWindow *>(watched);
        if (event->type() == QEvent::Hide) {
            DropMark();
        } else if (event->type() == QEvent::Expose && !gtkSurface && window->isExposed()) {
            if (auto *surface = static_cast<wl_surface *>(NativeResource("surface", window))) {
                gtkSurface = gtk_shell1_get_gtk_surface(Compositor().gtkShell, surface);
                gtk_surface1_set_modal(gtkSurface);
            }
        }
        return false;
    }

    ~ModalMark() override { DropMark(); }

private:
    // The first version has no request to end the mark: it ends with the surface.
    void DropMark()
    {
        if (gtkSurface)
            gtk_surface1_destroy(gtkSurface);
        gtkSurface = nullptr;
    }

    gtk_surface1 *gtkSurface = nullptr;
};

} // namespace

Q_DECL_EXPORT bool TintrexCompositorDrawsTitleBars()
{
    return Compositor().serverSideDecorations;
}

Q_DECL_EXPORT void TintrexPlaceOnParent(QWindow *dialog)
{
    if (Compositor().gtkShell && !dialog->findChild<ModalMark *>(QString(), Qt::FindDirectChildrenOnly))
        new ModalMark(dialog);
}
