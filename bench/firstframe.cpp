// Starts a program on the current X display and prints, in one line, the time
// from exec to the first damage (drawn pixels) on its first large top-level
// window, the processor time its threads took by then (which a busy machine
// changes less than the time), its peak resident memory and its anonymous memory
// (heap and stacks) once it has settled. Then ends it.
//
//   firstframe [--settle MS] [--use menu|dialog|paste|drag] -- PROGRAM [ARGS...]
//   first_frame_ms=41.7 cpu_ms=30.2 peak_rss_kb=61234 anon_kb=9876 first_use_ms=4.2
//
// --use then gives the window the keyboard focus and, once settled, uses it once as a
// person would, through XTEST, in the layout Tintrex and bench/qtfloor.cpp share:
// menu, a right click on the preview, to the first damage on the menu's window;
// dialog, a click on Color -> HTML, to the first damage on the dialog's window;
// paste, Ctrl+V with #336699 on the clipboard, to the preview drawn in that colour;
// drag, a continuous drag of the red bar's thumb at 10,000 events a second: the frames
// drawn and the processor time they took (drag_frames=812 drag_cpu_ms=201.3 ...).
// Memory is read before that use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Points in the shared layout, in window pixels at 96 dpi.
constexpr int PreviewX = 56, PreviewY = 44;        // the preview's centre
constexpr int BackgroundX = 12, BackgroundY = 12;  // the preview's background, clear of its word
constexpr int ColorButtonX = 56, ColorButtonY = 152; // Color -> HTML
const char PastedCode[] = "#336699";
constexpr unsigned long PastedPixel = 0x336699; // as a 24-bit TrueColor screen stores it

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

// On-processor time of all the process's threads so far, from the scheduler's nanoseconds.
double CpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    for (const auto &task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            total += onCpu / 1e6;
    }
    return total;
}

bool IsLarge(Display *display, Window window, bool popupsToo)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && (popupsToo || !attributes.override_redirect)
           && attributes.width >= 50 && attributes.height >= 50;
}

// Windows come and go, and some take no drawing (input-only): errors about them are expected.
int IgnoreError(Display *, XErrorEvent *)
{
    return 0;
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The X side of the run: the program's windows as they are made, mapped and drawn,
// and, for a paste, the clipboard, which it holds with PastedCode.
struct Session
{
    Display *display = nullptr;
    int damageEvent = 0;
    pid_t child = 0;
    std::map<Window, Damage> damages;
    Window clipboardOwner = None;

    // Handles the events already here; true as soon as done() holds for one.
    bool HandlePending(const std::function<bool(const XEvent &)> &done)
    {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display)) {
                // Watched from birth, so that no drawing after the map is missed.
                damages[event.xcreatewindow.window] =
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == SelectionRequest) {
                AnswerClipboard(event.xselectionrequest);
            }
            if (done(event))
                return true;
        }
        return false;
    }

    // Handles events until done() holds, for at most the time left before deadline;
    // false if the program ended or the time ran out first.
    bool RunUntil(const std::function<bool(const XEvent &)> &done, Clock::time_point deadline)
    {
        const int connection = ConnectionNumber(display);
        while (Clock::now() < deadline) {
            if (HandlePending(done))
                return true;
            pollfd wait {connection, POLLIN, 0};
            poll(&wait, 1, 20);
            if (waitpid(child, nullptr, WNOHANG) == child)
                return false;
        }
        return false;
    }

    void Settle(int milliseconds)
    {
        RunUntil([](const XEvent &) { return false; }, Clock::now() + std::chrono::milliseconds(milliseconds));
    }

    void HoldClipboard()
    {
        clipboardOwner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), clipboardOwner, CurrentTime);
    }

    // Any text form is answered with the code, in UTF-8 (it is ASCII).
    void AnswerClipboard(const XSelectionRequestEvent &request)
    {
        const Atom targets = XInternAtom(display, "TARGETS", False);
        const Atom texts[] = {XInternAtom(display, "UTF8_STRING", False),
                              XInternAtom(display, "text/plain;charset=utf-8", False),
                              XInternAtom(display, "text/plain", False), XA_STRING};
        XEvent answer {};
        answer.xselection.type = SelectionNotify;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.property = request.property;
        answer.xselection.time = request.time;
        if (request.target == targets) {
            Atom listed[] = {targets, texts[0], texts[1], texts[2], texts[3]};
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(listed), int(std::size(listed)));
        } else if (std::find(std::begin(texts), std::end(texts), request.target) != std::end(texts)) {
            XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char *>(PastedCode), int(std::strlen(PastedCode)));
        } else {
            answer.xselection.property = None; // refused
        }
        XSendEvent(display, request.requestor, False, NoEventMask, &answer);
        XFlush(display);
    }

    bool IsDamage(const XEvent &event) const { return event.type == damageEvent + XDamageNotify; }

    static Drawable Damaged(const XEvent &event)
    {
        return reinterpret_cast<const XDamageNotifyEvent &>(event).drawable;
    }

    // Reports the window's next drawing, whatever it has drawn so far.
    void Rearm(Window window)
    {
        XDamageSubtract(display, damages[window], None, None);
        XSync(display, False);
    }

    unsigned long Pixel(Window window, int x, int y) const
    {
        XImage *image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0UL;
        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffffUL;
        XDestroyImage(image);
        return pixel;
    }

    void MovePointer(Window window, int x, int y)
    {
        Window child = None;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    }

    void Click(unsigned button)
    {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XFlush(display);
    }

    void PressWithControl(KeySym key)
    {
        const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
        const KeyCode pressed = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, control, True, CurrentTime);
        XTestFakeKeyEvent(display, pressed, True, CurrentTime);
        XTestFakeKeyEvent(display, pressed, False, CurrentTime);
        XTestFakeKeyEvent(display, control, False, CurrentTime);
        XFlush(display);
    }
};

enum class Use { FrameOnly, Menu, Dialog, Paste, Drag };

// A drag of the red bar's thumb along its trough and back, one pixel an event, at a rate
// no screen refresh keeps up with: the window draws as often as it can, each frame taking
// in all the moves that came since the last.
constexpr int BarY = 32;                              // the middle of the red bar
constexpr int ThumbAtZeroX = 140, TroughEndX = 351;    // the thumb at 0, and the far end of its travel
constexpr int DragEvents = 10000;
constexpr std::chrono::microseconds DragInterval(100); // 10,000 events a second

struct DragFigures
{
    int frames = 0;
    double cpuMs = 0;
};

// The frames the window draws from the press to the release and after, until it has
// drawn nothing for a while, and the processor time they took.
DragFigures Drag(Session &session, Window window, pid_t child)
{
    Display *display = session.display;
    DragFigures figures;
    // A frame's rectangles reach the server together, so the first damage stands for the frame.
    const auto countFrame = [&](const XEvent &event) {
        if (session.IsDamage(event) && Session::Damaged(event) == window) {
            ++figures.frames;
            XDamageSubtract(display, session.damages[window], None, None);
            XFlush(display);
        }
        return false;
    };
    session.MovePointer(window, ThumbAtZeroX, BarY);
    XSync(display, False);
    session.Settle(100);
    session.Rearm(window);
    const double cpuBefore = CpuMilliseconds(child);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XFlush(display);
    const int travel = TroughEndX - ThumbAtZeroX;
    const Clock::time_point start = Clock::now();
    for (int sent = 1; sent <= DragEvents;) {
        session.HandlePending(countFrame);
        if (Clock::now() < start + sent * DragInterval) {
            std::this_thread::yield();
            continue;
        }
        const int along = sent % (2 * travel);
        session.MovePointer(window, ThumbAtZeroX + (along <= travel ? along : 2 * travel - along), BarY);
        XFlush(display);
        ++sent;
    }
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
    for (int before = -1; before != figures.frames;) {
        before = figures.frames;
        session.RunUntil(countFrame, Clock::now() + std::chrono::milliseconds(200));
    }
    figures.cpuMs = CpuMilliseconds(child) - cpuBefore;
    return figures;
}

// Uses the settled window once; the time from the input to the drawing it brings, or -1.
double FirstUse(Session &session, Window window, Use use)
{
    Display *display = session.display;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    const std::set<Window> before = [&] {
        std::set<Window> known;
        for (const auto &[made, damage] : session.damages)
            known.insert(made);
        return known;
    }();
    std::set<Window> shown;
    // A window made for this use, drawn once it is mapped.
    const auto newWindowDrawn = [&](const XEvent &event) {
        if (event.type == MapNotify && !before.count(event.xmap.window) && IsLarge(display, event.xmap.window, true))
            shown.insert(event.xmap.window);
        return session.IsDamage(event) && shown.count(Session::Damaged(event));
    };
    // The main window drawn with the pasted colour in the preview.
    const auto pasteDrawn = [&](const XEvent &event) {
        if (!session.IsDamage(event) || Session::Damaged(event) != window)
            return false;
        if (session.Pixel(window, BackgroundX, BackgroundY) == PastedPixel)
            return true;
        session.Rearm(window);
        return false;
    };

    Clock::time_point start;
    bool drawn = false;
    switch (use) {
    case Use::Menu:
    case Use::Dialog:
        if (use == Use::Menu)
            session.MovePointer(window, PreviewX, PreviewY);
        else
            session.MovePointer(window, ColorButtonX, ColorButtonY);
        start = Clock::now();
        session.Click(use == Use::Menu ? Button3 : Button1);
        drawn = session.RunUntil(newWindowDrawn, deadline);
        break;
    case Use::Paste:
        session.Rearm(window);
        start = Clock::now();
        session.PressWithControl(XK_v);
        drawn = session.RunUntil(pasteDrawn, deadline);
        break;
    case Use::FrameOnly:
    case Use::Drag:
        return -1;
    }
    return drawn ? MillisecondsSince(start) : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    int settle = 500;
    Use use = Use::FrameOnly;
    int first = 1;
    while (first + 1 < argc && std::strncmp(argv[first], "--", 2) == 0 && argv[first][2] != '\0') {
        const std::string option = argv[first], value = argv[first + 1];
        if (option == "--settle")
            settle = std::atoi(value.c_str());
        else if (option == "--use" && value == "menu")
            use = Use::Menu;
        else if (option == "--use" && value == "dialog")
            use = Use::Dialog;
        else if (option == "--use" && value == "paste")
            use = Use::Paste;
        else if (option == "--use" && value == "drag")
            use = Use::Drag;
        else
            break;
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: firstframe [--settle MS] [--use menu|dialog|paste|drag] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    Session session;
    session.display = XOpenDisplay(nullptr);
    Display *display = session.display;
    int damageError = 0, xtest = 0;
    if (!display || !XDamageQueryExtension(display, &session.damageEvent, &damageError)
        || !XTestQueryExtension(display, &xtest, &xtest, &xtest, &xtest)) {
        std::fprintf(stderr, "firstframe: no X display with the DAMAGE and XTEST extensions\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    if (use == Use::Paste)
        session.HoldClipboard();
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    session.child = fork();
    if (session.child == 0) {
        // Its own process group, so that helpers it starts end with it; quiet, so it holds no pipe of ours.
        setpgid(0, 0);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    const pid_t child = session.child;

    std::set<Window> mapped;
    Window window = None;
    double firstFrame = -1, cpu = -1;
    const bool framed = session.RunUntil(
        [&](const XEvent &event) {
            if (event.type == MapNotify && IsLarge(display, event.xmap.window, false))
                mapped.insert(event.xmap.window);
            if (!session.IsDamage(event) || !mapped.count(Session::Damaged(event)))
                return false;
            firstFrame = MillisecondsSince(start);
            cpu = CpuMilliseconds(child);
            window = Session::Damaged(event);
            return true;
        },
        start + std::chrono::seconds(30));
    if (!framed) {
        std::fprintf(stderr, "firstframe: no drawn window from %s in 30 s\n", argv[first]);
        kill(-child, SIGKILL);
        return 1;
    }

    // There is no window manager to give the window the focus, as a user's would.
    if (use != Use::FrameOnly)
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    session.Settle(settle);
    const long peak = StatusKilobytes(child, "VmHWM:");
    const long anonymous = StatusKilobytes(child, "RssAnon:");
    const double firstUse = FirstUse(session, window, use);
    const DragFigures drag = use == Use::Drag ? Drag(session, window, child) : DragFigures {};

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
    std::printf("first_frame_ms=%.1f cpu_ms=%.1f peak_rss_kb=%ld anon_kb=%ld", firstFrame, cpu, peak, anonymous);
    if (use == Use::Drag) {
        std::printf(" drag_frames=%d drag_cpu_ms=%.1f drag_cpu_per_frame_ms=%.4f", drag.frames, drag.cpuMs,
                    drag.frames ? drag.cpuMs / drag.frames : 0.0);
    } else if (use != Use::FrameOnly) {
        if (firstUse < 0) {
            std::printf("\n");
            std::fprintf(stderr, "firstframe: %s drew nothing for its use in 10 s\n", argv[first]);
            return 1;
        }
        std::printf(" first_use_ms=%.2f", firstUse);
    }
    std::printf("\n");
    XCloseDisplay(display);
    return 0;
}
