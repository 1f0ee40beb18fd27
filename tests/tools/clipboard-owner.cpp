// Takes the X clipboard as another program would, and counts what it is asked.
//   clipboard-owner                          never answers, as a hung program
//   clipboard-owner --targets T,...          answers the list of targets only, as a
//                                            program that hangs once asked for the data
//   clipboard-owner --targets T,... --send S answers each listed target with S in UTF-8
// Prints "owner" once it holds the clipboard; when its standard input closes, prints
// how many requests it received and the targets they asked for ("2 TARGETS
// UTF8_STRING"), then ends.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Owner
{
    Display *display = nullptr;
    std::vector<Atom> listed; // empty: answers nothing
    const char *text = nullptr;
    int requests = 0;
    std::string targets;

    void Handle(const XEvent &event)
    {
        if (event.type != SelectionRequest)
            return;
        const XSelectionRequestEvent &request = event.xselectionrequest;
        ++requests;
        char *name = XGetAtomName(display, request.target);
        targets += ' ';
        targets += name ? name : "?";
        XFree(name);
        if (listed.empty())
            return;
        if (request.target == XInternAtom(display, "TARGETS", False))
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(listed.data()), int(listed.size()));
        else if (text && std::find(listed.begin(), listed.end(), request.target) != listed.end())
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(text), int(std::strlen(text)));
        else
            return; // hangs
        XEvent answer{};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.property = request.property;
        answer.xselection.time = request.time;
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
        XFlush(display);
    }
};

} // namespace

int main(int argc, char **argv)
{
    Owner owner;
    owner.display = XOpenDisplay(nullptr);
    if (!owner.display)
        return 1;
    Display *display = owner.display;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--targets") == 0) {
            owner.listed.push_back(XInternAtom(display, "TARGETS", False));
            std::istringstream names(argv[i + 1]);
            for (std::string name; std::getline(names, name, ',');)
                owner.listed.push_back(XInternAtom(display, name.c_str(), False));
        } else if (std::strcmp(argv[i], "--send") == 0) {
            owner.text = argv[i + 1];
        }
    }
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window) {
        std::fprintf(stderr, "clipboard-owner: could not take the clipboard\n");
        return 1;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    XEvent event;
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            owner.Handle(event);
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
        owner.Handle(event);
    }
    std::printf("%d%s\n", owner.requests, owner.targets.c_str());
    XCloseDisplay(display);
    return 0;
}
