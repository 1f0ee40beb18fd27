// Takes the X clipboard and never answers a request for it, as a hung program
// does. Prints "owner" once it holds the clipboard; when its standard input
// closes, prints how many requests it received and the targets they asked
// for ("2 TARGETS UTF8_STRING"), then ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

void Count(Display *display, const XEvent &event, int &requests, std::string &targets)
{
    if (event.type != SelectionRequest)
        return;
    ++requests;
    char *name = XGetAtomName(display, event.xselectionrequest.target);
    targets += ' ';
    targets += name ? name : "?";
    XFree(name);
}

} // namespace

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "silent-clipboard-owner: could not take the clipboard\n");
        return 1;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    int requests = 0;
    std::string targets;
    XEvent event;
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            Count(display, event, requests, targets);
        }
        if (poll(watched, 2, -1) < 0)
            return 1;
        char buffer[64];
        if ((watched[1].revents & (POLLIN | POLLHUP)) && read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            break;
    }
    // Whatever the server sent before now arrives before this round trip's reply.
    XSync(display, False);
    while (XPending(display)) {
        XNextEvent(display, &event);
        Count(display, event, requests, targets);
    }
    std::printf("%d%s\n", requests, targets.c_str());
    XCloseDisplay(display);
    return 0;
}
