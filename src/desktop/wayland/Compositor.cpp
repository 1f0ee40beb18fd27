#include "Compositor.h"

#include "gtk-shell-client.h"
#include "xdg-toplevel-client.h"

#include <QAbstractEventDispatcher>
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
    wl_seat *seat = nullptr; // the first, as Qt's own
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
};

// The serial of the last button press on Tintrex's windows, told to a pointer of the
// module's own: Qt hands a press to the widgets only once it has read what came with
// it, often the release too, and it keeps the serial of that; the compositor opens its
// window menu for the press's serial alone.
wl_pointer *pointer = nullptr;
uint32_t lastPress = 0;

void Pressed(void * /*data*/, wl_pointer * /*pointer*/, uint32_t serial, uint32_t /*time*/, uint32_t /*button*/,
             uint32_t state)
{
    if (state == WL_POINTER_BUTTON_STATE_PRESSED)
        lastPress = serial;
}

const wl_pointer_listener PointerListener = {
    [](void *, wl_pointer *, uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t) {},
    [](void *, wl_pointer *, uint32_t, wl_surface *) {},
    [](void *, wl_pointer *, uint32_t, wl_fixed_t, wl_fixed_t) {},
    Pressed,
    [](void *, wl_pointer *, uint32_t, uint32_t, wl_fixed_t) {},
    [](void *, wl_pointer *) {},
    [](void *, wl_pointer *, uint32_t) {},
    [](void *, wl_pointer *, uint32_t, uint32_t) {},
    [](void *, wl_pointer *, uint32_t, int32_t) {},
    [](void *, wl_pointer *, uint32_t, int32_t) {},
};

// A pointer may be asked for only once the seat has one.
void SeatCapabilities(void * /*data*/, wl_seat *seat, uint32_t capabilities)
{
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !pointer) {
        pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(pointer, &PointerListener, nullptr);
    }
}

const wl_seat_listener SeatListener = {SeatCapabilities, [](void *, wl_seat *, const char *) {}};

void Announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t /*version*/)
{
    auto *globals = static_cast<Globals *>(data);
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        globals->serverSideDecorations = true;
    else if (std::strcmp(interface, gtk_shell1_interface.name) == 0)
        globals->gtkShell = static_cast<gtk_shell1 *>(wl_registry_bind(registry, name, &gtk_shell1_interface, 1));
    else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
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

// Listed on a queue of Tintrex's own, so that nothing of Qt's is dispatched here. The
// queue is read whenever Qt's event loop is about to wait, so that the pointer's
// events do not pile up; what the compositor sends to the other objects is dropped.
const Globals &Compositor()
{
    static const Globals globals = [] {
        Globals found;
        found.display = static_cast<wl_display *>(NativeResource("wl_display"));
        if (!found.display)
            return found;
        found.queue = wl_display_create_queue(found.display);
        auto *wrapper = static_cast<wl_display *>(wl_proxy_create_wrapper(found.display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapper), found.queue);
        wl_registry *registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &RegistryListener, &found);
        wl_display_roundtrip_queue(found.display, found.queue);
        wl_registry_destroy(registry);
        if (found.seat) {
            wl_seat_add_listener(found.seat, &SeatListener, nullptr);
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, qApp,
                             [display = found.display, queue = found.queue] {
                                 wl_display_dispatch_queue_pending(display, queue);
                             });
        }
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

Q_DECL_EXPORT void TintrexShowWindowMenu(QWindow *window, int x, int y)
{
    auto *toplevel = static_cast<xdg_toplevel *>(NativeResource("xdg_toplevel", window));
    if (!toplevel || !Compositor().seat)
        return;
    wl_display_dispatch_queue_pending(Compositor().display, Compositor().queue); // up to the press being handled
    xdg_toplevel_show_window_menu(toplevel, Compositor().seat, lastPress, x, y);
}

// The plugin connects the application's focusObjectChanged to a call of its own, with the
// application as the context; its xdg-shell answers with an activation token named after
// the last input, sent a round trip later. A click that opens a dialog moves the focus to
// the button first, and when the request comes the dialog has the keyboard: GNOME then
// tells that the window "is ready". Nothing else of Qt's or Tintrex's has the application
// as the context of that signal.
Q_DECL_EXPORT void TintrexActivateOnlyWhenAsked()
{
    QObject::disconnect(qApp, &QGuiApplication::focusObjectChanged, qApp, nullptr);
}

Q_DECL_EXPORT void TintrexPlaceOnParent(QWindow *dialog)
{
    if (Compositor().gtkShell && !dialog->findChild<ModalMark *>(QString(), Qt::FindDirectChildrenOnly))
        new ModalMark(dialog);
}
