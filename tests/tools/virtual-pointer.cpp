// Moves the compositor's pointer to points of the output layout and clicks
// there, through wlroots' virtual pointer, as a user's mouse would:
//   virtual-pointer WIDTH HEIGHT
// WIDTH and HEIGHT are the layout's size. Each line "X Y" read from the input is
// clicked, then answered with "clicked X Y". The pointer lives until the input
// ends: clients only bind a pointer while the seat has one, so it must be there
// before they start.
#include "virtual-pointer-v1-client.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Globals {
    zwlr_virtual_pointer_manager_v1 *manager = nullptr;
};

void Announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        static_cast<Globals *>(data)->manager = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void Withdraw(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener RegistryListener = {Announce, Withdraw};

// Each step is a frame of its own, sent and seen by the compositor before the next.
bool Send(wl_display *display, zwlr_virtual_pointer_v1 *pointer)
{
    zwlr_virtual_pointer_v1_frame(pointer);
    return wl_display_roundtrip(display) >= 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT < points\n", argv[0]);
        return 2;
    }
    const auto width = uint32_t(std::strtoul(argv[1], nullptr, 10));
    const auto height = uint32_t(std::strtoul(argv[2], nullptr, 10));

    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "virtual-pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fprintf(stderr, "virtual-pointer: the compositor offers no virtual pointer\n");
        wl_display_disconnect(display);
        return 1;
    }
    zwlr_virtual_pointer_v1 *pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, nullptr);
    bool sent = wl_display_roundtrip(display) >= 0;
    uint32_t time = 0;
    unsigned x = 0, y = 0;
    while (sent && std::scanf("%u %u", &x, &y) == 2) {
        zwlr_virtual_pointer_v1_motion_absolute(pointer, ++time, x, y, width, height);
        sent = Send(display, pointer);
        zwlr_virtual_pointer_v1_button(pointer, ++time, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        sent = sent && Send(display, pointer);
        zwlr_virtual_pointer_v1_button(pointer, ++time, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        sent = sent && Send(display, pointer);
        if (sent) {
            std::printf("clicked %u %u\n", x, y);
            std::fflush(stdout);
        }
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    wl_registry_destroy(registry);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return sent ? 0 : 1;
}
