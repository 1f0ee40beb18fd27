// Starts a program on the current X display and prints, in one line, the time
// from exec to the first damage (drawn pixels) on its first large top-level
// window, its peak resident memory and its anonymous memory (heap and stacks)
// once it has settled. Then ends it.
//
//   firstframe [--settle MS] -- PROGRAM [ARGS...]
//   first_frame_ms=41.7 peak_rss_kb=61234 anon_kb=9876
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long StatusKilobytes(pid_t pid, const char *field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::atol(line.c_str() + length + 1);
    return -1;
}

bool IsLarge(Display *display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && !attributes.override_redirect
           && attributes.width >= 50 && attributes.height >= 50;
}

// Windows come and go, and some take no drawing (input-only): errors about them are expected.
int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int settle = 500;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--settle") == 0) {
        settle = std::atoi(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: firstframe [--settle MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    Display *display = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!display || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "firstframe: no X display with the DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // Its own process group, so that helpers it starts end with it; quiet, so it holds no pipe of ours.
        setpgid(0, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }

    std::set<Window> mapped;
    double firstFrame = -1;
    const int connection = ConnectionNumber(display);
    while (firstFrame < 0 && Clock::now() - start < std::chrono::seconds(30)) {
        if (!XPending(display)) {
            pollfd wait {connection, POLLIN, 0};
            poll(&wait, 1, 100);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "firstframe: %s ended without a window\n", argv[first]);
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
            // Watched from birth, so that no drawing after the map is missed.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && IsLarge(display, event.xmap.window)) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (mapped.count(damage.drawable))
                firstFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
    }
    if (firstFrame < 0) {
        std::fprintf(stderr, "firstframe: no drawn window from %s in 30 s\n", argv[first]);
        kill(-child, SIGKILL);
        return 1;
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(settle));
    const long peak = StatusKilobytes(child, "VmHWM:");
    const long anonymous = StatusKilobytes(child, "RssAnon:");
    kill(-child, SIGTERM);
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
        ended = waitpid(child, nullptr, WNOHANG) == child;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(-child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    kill(-child, SIGKILL); // whatever it started
    std::printf("first_frame_ms=%.1f peak_rss_kb=%ld anon_kb=%ld\n", firstFrame, peak, anonymous);
    XCloseDisplay(display);
    return 0;
}
