// The window tests' link to the X server: a private Xvfb, the program under test, pixels
// and synthetic input.
// SPDX-License-Identifier: Zlib
#include "xharness.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

// Runs an X server, a window manager and a program under test as child processes, and watches and
// drives windows over an Xlib connection. VirtualDisplay starts the server first and the window
// manager on top of it; its display name is the kind of string RunningProgram puts into DISPLAY.
// The other processes answer in their own time, so waiting is mostly polling with SleepMs. The
// window functions keep no state and take the connection as an argument. Process ids are reset to
// -1 once their process is collected, which lets stop and kill pass over what has already ended.
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Xlib's default handler ends the whole process on a protocol error. A window can vanish between
// two requests, so the callers go by return values instead.
static int IgnoreXErrors(Display *, XErrorEvent *) { return 0; }

// The server picks a free display number itself and reports it through a pipe, so several can run
// side by side. Once the fork is done, the failure paths call stop to collect the child.
bool VirtualDisplay::start(int width, int height, std::string *error, const std::vector<std::string> &extraArgs,
                           bool connect, bool noReset)
{
    int fds[2];
    if (pipe(fds) != 0) { *error = "pipe failed"; return false; }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // In a group of its own, the server does not get a Ctrl-C meant for the tests.
        setpgid(0, 0);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
        if (noReset) args.push_back("-noreset");
        // Without -ac only clients that know the server's cookie get in; extraArgs may name one.
        if (std::find(extraArgs.begin(), extraArgs.end(), "-auth") == extraArgs.end()) args.push_back("-ac");
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char *> argv;
        // argv points into the strings of args, which must stay unchanged until execvp.
        for (std::string &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        // _exit skips the exit handlers and unwritten output buffers inherited from the tests.
        _exit(127);
    }
    // While the parent held a write end, the read below would never see the end of the pipe if
    // Xvfb failed to start.
    close(fds[1]);
    std::string number;
    char c;
    // Xvfb writes the display number it chose followed by a newline once it is ready.
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) { *error = "Xvfb did not start (is it installed?)"; stop(); return false; }
    name = ":" + number;
    // The name alone is enough for programs that connect by themselves.
    if (!connect) return true;
    x = XOpenDisplay(name.c_str());
    if (x == nullptr) { *error = "cannot connect to Xvfb at " + name; stop(); return false; }
    // The handler is global to the process, so it covers connections opened later as well.
    XSetErrorHandler(IgnoreXErrors);
    return true;
}

// Whether the window manager has taken over: it frames a newly mapped window. openbox
// announces itself before its start-up ends and drops a map request that comes in between,
// which leaves that window unmapped for good; so the probe asks again until it is framed.
static bool WindowManagerFrames(Display *x)
{
    Window root = DefaultRootWindow(x);
    Window probe = XCreateSimpleWindow(x, root, 0, 0, 64, 64, 0, 0, 0);
    bool framed = false;
    for (int waited = 0; waited < 10000 && !framed; waited += 50) {
        // The wait goes in steps of 50 ms, while the map request is repeated at 0, 500, 1000 ms
        // and so on, up to 10 s.
        if (waited % 500 == 0) {
            XMapWindow(x, probe);
            XFlush(x);
        }
        SleepMs(50);
        Window parent = 0, top = 0, *children = nullptr;
        unsigned int count = 0;
        XWindowAttributes a;
        if (XQueryTree(x, probe, &top, &parent, &children, &count)) {
            if (children != nullptr) XFree(children);
            // A framing window manager moves the window into one of its own, so the parent is no
            // longer the root. Being viewable means that the frame is mapped too.
            framed = parent != root && XGetWindowAttributes(x, probe, &a) && a.map_state == IsViewable;
        }
    }
    XDestroyWindow(x, probe);
    XSync(x, False);
    return framed;
}

// A D-Bus session bus in a process group of its own, as a desktop session has one; its
// address, or "" when none starts.
static std::string StartSessionBus(pid_t *bus)
{
    int fds[2];
    if (pipe(fds) != 0) return "";
    *bus = fork();
    if (*bus == 0) {
        close(fds[0]);
        // The group's number is the bus's process id, by which the window manager can join it and
        // stop can end them all.
        setpgid(0, 0);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        std::string fd = "--print-address=" + std::to_string(fds[1]);
        execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", fd.c_str(), (char *)nullptr);
        _exit(127);
    }
    // As with the server, only the child may hold the write end, or a missing dbus-daemon would
    // block the read for good.
    close(fds[1]);
    std::string address;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') address += c;
    close(fds[0]);
    return address;
}

// The command line a window manager is started with on a display of the tests', of width x
// height; weston writes its log, and so its Xwayland's display, into folder.
static std::vector<std::string> WindowManagerCommand(const std::string &name, int width, int height,
                                                     const std::string &folder)
{
    if (name == "openbox") return {"openbox", "--sm-disable"};
    if (name == "mutter") return {"mutter", "--x11", "--replace"};
    if (name == "weston")
        return {"weston", "--backend=x11-backend.so", "--xwayland", "--width=" + std::to_string(width),
                "--height=" + std::to_string(height), "--socket=wayland-ondalux", "--log=" + folder + "/weston.log"};
    // Any other name, such as xfwm4, is run as a command without arguments.
    return {name};
}

// weston's Xwayland display, from its log, once it listens; "" after 20 s.
static std::string XwaylandDisplay(const std::string &folder)
{
    const std::string said = "xserver listening on display ";
    for (int waited = 0; waited < 20000; waited += 50) {
        // The log is opened afresh each round, as weston is still writing it. A line ending in
        // "display :1" gives ":1".
        std::ifstream in(folder + "/weston.log");
        for (std::string line; std::getline(in, line);)
            if (size_t at = line.find(said); at != std::string::npos) return line.substr(at + said.size());
        SleepMs(50);
    }
    return "";
}

// Needs the connection made by start, as the screen's size is read through it. On failure, what
// has been started stays recorded in the members until stop is called.
bool VirtualDisplay::startWindowManager(std::string *error, const std::string &manager)
{
    std::string bus;
    if (manager == "xfwm4") {
        // The bus has to run before the fork below, so that its address can go into the manager's
        // environment.
        bus = StartSessionBus(&sessionBus);
        if (bus.empty()) {
            *error = "no D-Bus session for xfwm4 (is dbus-daemon installed?)";
            return false;
        }
    }
    if (manager == "weston") {
        char folder[] = "/tmp/ondalux-weston-XXXXXX";  // its runtime folder, made 0700
        if (mkdtemp(folder) == nullptr) {
            *error = "no folder for weston";
            return false;
        }
        runtimeDir = folder;
    }
    std::vector<std::string> command =
        WindowManagerCommand(manager, DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x)), runtimeDir);
    windowManager = fork();
    if (windowManager == 0) {
        // Next to a session bus the manager joins the bus's group; otherwise it leads its own.
        // stop relies on this distinction when it chooses whom to signal.
        if (sessionBus > 0) setpgid(0, sessionBus);
        else setpgid(0, 0);  // with what it starts (weston's Xwayland)
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", name.c_str(), 1);
        if (!bus.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
        if (!runtimeDir.empty()) setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        std::vector<char *> argv;
        for (std::string &a : command) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    if (manager == "weston") {
        std::string xwayland = XwaylandDisplay(runtimeDir);
        Display *nested = xwayland.empty() ? nullptr : XOpenDisplay(xwayland.c_str());
        if (nested == nullptr) {
            *error = "weston's Xwayland did not start (are weston and xwayland installed?)";
            return false;
        }
        // From here on x and name mean the nested display, where windows are framed by weston. The
        // outer connection is kept in host, because weston's own window lives there.
        host = x;
        x = nested;
        name = xwayland;
    }
    // A window manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK).
    Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False);
    bool announced = false;
    for (int waited = 0; waited < 20000 && !announced; waited += 50) {
        Atom type;
        int format;
        unsigned long count = 0, rest;
        unsigned char *data = nullptr;
        // One item is enough: the property's presence is what counts, not the window it names.
        if (XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                               &rest, &data) == Success && data != nullptr) {
            XFree(data);
            announced = count == 1;
        }
        // A manager that has already exited ends the wait early instead of using up the 20 s.
        if (announced || waitpid(windowManager, nullptr, WNOHANG) == windowManager) break;
        SleepMs(50);
    }
    if (!announced) {
        *error = manager + " did not start (is it installed?)";
        return false;
    }
    if (WindowManagerFrames(x)) return true;
    *error = manager + " announced itself but did not frame a window within 10 s";
    return false;
}

// Takes things down in the reverse order of their start: nested connection, manager, its folder,
// bus, own connection, server. Connections are closed before their server ends, since Xlib exits
// the process when it finds a connection broken.
void VirtualDisplay::stop()
{
    if (host != nullptr) {
        XCloseDisplay(x);
        x = host;
        host = nullptr;
    }
    // In the bus's group only the manager itself is signalled here; the rest of that group follows
    // with the bus. Otherwise the negative id reaches the manager's whole group.
    if (windowManager > 0) {
        ::kill(sessionBus > 0 ? windowManager : -windowManager, SIGKILL);  // with what it started
        waitpid(windowManager, nullptr, 0);
        windowManager = -1;
    }
    // Removed only after the manager is dead, as it writes its log there.
    if (!runtimeDir.empty()) {
        std::string cmd = "rm -rf '" + runtimeDir + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", runtimeDir.c_str());
        runtimeDir.clear();
    }
    if (sessionBus > 0) {
        ::kill(-sessionBus, SIGKILL);  // the bus and what it started
        waitpid(sessionBus, nullptr, 0);
        sessionBus = -1;
    }
    if (x != nullptr) { XCloseDisplay(x); x = nullptr; }
    // A stopped process does not act on SIGTERM until it is continued, hence SIGCONT first.
    if (pid > 0) {
        ::kill(pid, SIGCONT);  // a server a test stopped
        ::kill(pid, SIGTERM);
        // Up to 2 s to end by itself, in which the server can remove its lock file and socket.
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; i++) SleepMs(20);
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

// With ONDALUX_PROGRAMS set to a folder, the program of the same name there runs instead:
// the Windows build's programs run through wine that way.
bool ThroughWine()
{
    const char *folder = std::getenv("ONDALUX_PROGRAMS");
    // An empty value counts as unset.
    return folder != nullptr && *folder != '\0';
}

static std::string ProgramToRun(const std::string &path)
{
    if (!ThroughWine()) return path;
    // With the folder /w, /a/b/tool becomes /w/tool. For a path without a slash, npos + 1 wraps to
    // 0 and the whole name is kept.
    return std::string(std::getenv("ONDALUX_PROGRAMS")) + "/" + path.substr(path.find_last_of('/') + 1);
}

bool RunningProgram::start(const std::string &path, const std::string &display, const std::string &runIn)
{
    StartOptions options;
    options.runIn = runIn;
    return start(path, display, options);
}

// Makes a fresh folder for the logs, then the reader if one is asked for, then the program. True
// only says that the fork worked: a program that cannot be executed shows later as exit code 127,
// a folder or output file that cannot be used as 126.
bool RunningProgram::start(const std::string &given, const std::string &display, const StartOptions &options)
{
    const std::string path = ProgramToRun(given);
    char dirTemplate[] = "/tmp/ondalux-test-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) return false;
    workDir = dirTemplate;
    logPath = workDir + "/output.log";
    errorPath = workDir + "/error.log";
    // The children get the log only as descriptors 1 and 2, since dup2 copies do not inherit the
    // close-on-exec flag.
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int toReader = -1;
    if (!options.stdoutTo.empty()) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        // A small pipe makes the program block sooner when the reader is slow. The kernel rounds
        // the size up, to at least a page.
        if (options.stdoutPipeBytes > 0) fcntl(fds[1], F_SETPIPE_SZ, options.stdoutPipeBytes);
        reader = fork();
        if (reader == 0) {
            // The reader must not keep the write end, or it would wait for the end of its own
            // input for ever.
            dup2(fds[0], 0);
            dup2(log, 1);
            close(fds[0]);
            close(fds[1]);
            execl("/bin/sh", "sh", "-c", options.stdoutTo.c_str(), (char *)nullptr);
            _exit(127);
        }
        close(fds[0]);
        toReader = fds[1];
    }
    pid = fork();
    if (pid == 0) {
        if (chdir(options.runIn.empty() ? workDir.c_str() : options.runIn.c_str()) != 0) _exit(126);
        // A file of its own comes first, then the reader's pipe, then the common log.
        // errorsToReader without a reader falls back to the log.
        int errors = options.separateErrors                   ? open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                     : options.errorsToReader && toReader >= 0 ? toReader
                                                               : log;
        int out = toReader >= 0 ? toReader : log;
        // A named file wins over both pipe and log. It is opened after chdir, so a relative path
        // counts from the folder the program runs in.
        if (!options.stdoutFile.empty() && (out = open(options.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) < 0)
            _exit(126);
        dup2(out, 1);
        dup2(errors, 2);
        // Closed last, after the redirection, so that the program's writes to standard output
        // fail.
        if (options.stdoutClosed) close(1);
        // The copies made by dup2 remain; one more open descriptor would keep the pipe alive after
        // the program closed its output.
        if (toReader >= 0) close(toReader);
        if (display.empty()) unsetenv("DISPLAY");
        else setenv("DISPLAY", display.c_str(), 1);
        // The programs' texts in English, as the tests read them, whatever the language of the
        // one who runs the tests; a test that wants another says so in options.env.
        unsetenv("LANGUAGE");
        setenv("LC_ALL", "C.UTF-8", 1);
        // Applied after the defaults, so that an entry can override them. "A=b=c" sets A to "b=c",
        // and "A" alone unsets it.
        for (const std::string &e : options.env) {
            size_t equals = e.find('=');
            if (equals == std::string::npos) unsetenv(e.c_str());
            else setenv(e.substr(0, equals).c_str(), e.substr(equals + 1).c_str(), 1);
        }
        // Zero is a real limit and a negative value means none. It holds for each regular file the
        // program writes, the logs included.
        if (options.fileSizeLimit >= 0) {
            struct rlimit limit = {(rlim_t)options.fileSizeLimit, (rlim_t)options.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // This bounds the address space, not the memory in use. Being set in the child, it leaves
        // the tests themselves unlimited.
        if (options.memoryLimit >= 0) {
            struct rlimit limit = {(rlim_t)options.memoryLimit, (rlim_t)options.memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char *> argv = {const_cast<char *>(path.c_str())};
        for (const std::string &a : options.args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    // With the parent's write end gone, the reader sees the end of its input once the program's
    // side is closed.
    if (toReader >= 0) close(toReader);
    close(log);
    return pid > 0;
}

bool RunningProgram::waitExit(int timeoutMs)
{
    // Nothing is left to wait for; a stored status other than -1 tells that an exit was collected
    // earlier.
    if (pid <= 0) return status != -1;
    // A timeout of 0 is a mere question and is not lengthened, which running relies on.
    if (timeoutMs > 0 && ThroughWine()) timeoutMs += WineEndMs;
    for (int waited = 0; waited <= timeoutMs; waited += 10) {
        // status gets the raw wait status, to be taken apart with WIFEXITED and the like. Clearing
        // pid keeps later calls from signalling a number the system may have given away again.
        if (waitpid(pid, &status, WNOHANG) == pid) { pid = -1; return true; }
        SleepMs(10);
    }
    return false;
}

// Asking also collects a program that has ended, which fills status and clears pid.
bool RunningProgram::running() { return !waitExit(0); }

std::string RunningProgram::log() const
{
    // Can be read while the program still runs. A file that does not exist gives an empty text.
    std::ifstream in(logPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RunningProgram::errors() const
{
    std::ifstream in(errorPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void RunningProgram::kill()
{
    // A program already collected by waitExit keeps its real exit status; only one still held here
    // gets that of the wait below.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        pid = -1;
    }
    if (reader > 0) {
        ::kill(reader, SIGKILL);
        waitpid(reader, nullptr, 0);
        reader = -1;
    }
    // The logs lie in this folder, so log and errors have to be read before kill.
    if (!workDir.empty()) {
        std::string cmd = "rm -rf '" + workDir + "'";
        if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", workDir.c_str());
        workDir.clear();
    }
}

static bool HasTitle(Display *x, Window w, const std::string &title)
{
    bool found = false;
    char *name = nullptr;
    // The older WM_NAME is tried first. It is not reliable for text beyond Latin-1, so the UTF-8
    // property is asked when it does not match.
    if (XFetchName(x, w, &name) && name != nullptr) {
        found = title == name;
        XFree(name);
    }
    if (found) return true;
    Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, rest;
    unsigned char *data = nullptr;
    // The length counts units of 4 bytes, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(x, w, netName, 0, 1024, False, utf8, &type, &format, &count, &rest, &data) == Success &&
        data != nullptr) {
        found = title == std::string((char *)data, count);
        XFree(data);
    }
    return found;
}

static Window SearchTree(Display *x, Window w, const std::string &title)
{
    if (HasTitle(x, w, title)) return w;
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &n)) return 0;
    Window found = 0;
    // Goes depth first and stops at the first match. The descent is needed because a framed window
    // is no longer a direct child of the root.
    for (unsigned int i = 0; i < n && found == 0; i++) found = SearchTree(x, children[i], title);
    if (children != nullptr) XFree(children);
    return found;
}

static void CollectTree(Display *x, Window w, const std::string &title, std::vector<Window> *found)
{
    XWindowAttributes a;
    // A match does not end the descent, so a frame and the window inside it are both listed if
    // they carry the same title.
    if (HasTitle(x, w, title) && XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable) found->push_back(w);
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &n)) return;
    for (unsigned int i = 0; i < n; i++) CollectTree(x, children[i], title, found);
    if (children != nullptr) XFree(children);
}

std::vector<Window> WindowsByTitle(Display *x, const std::string &title)
{
    std::vector<Window> found;
    CollectTree(x, DefaultRootWindow(x), title, &found);
    return found;
}

Window FindWindowByTitle(Display *x, const std::string &title, int timeoutMs)
{
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
        Window w = SearchTree(x, DefaultRootWindow(x), title);
        if (w != 0) {
            XWindowAttributes a;
            // A window that has its title but is not yet on the screen counts as not found, and
            // the next round searches afresh.
            if (XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable) return w;
        }
        SleepMs(50);
    }
    return 0;
}

bool WindowSize(Display *x, Window w, int *width, int *height)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, w, &a)) return false;
    *width = a.width;
    *height = a.height;
    return true;
}

bool SizeHints(Display *x, Window w, int *minW, int *minH, int *maxW, int *maxH)
{
    XSizeHints hints;
    long supplied = 0;
    if (!XGetWMNormalHints(x, w, &hints, &supplied)) return false;
    // Both limits have to be set; otherwise the four results stay untouched.
    if (!(hints.flags & PMinSize) || !(hints.flags & PMaxSize)) return false;
    *minW = hints.min_width;
    *minH = hints.min_height;
    *maxW = hints.max_width;
    *maxH = hints.max_height;
    return true;
}

Picture Capture(Display *x, Window w)
{
    Picture p;
    int width, height;
    if (!WindowSize(x, w, &width, &height)) return p;
    // The server refuses windows that are unmapped or reach beyond the screen. With errors ignored
    // this comes back as null, and the caller gets a picture of width 0.
    XImage *image = XGetImage(x, w, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return p;
    p.width = width;
    p.height = height;
    p.rgb.resize((size_t)width * height * 3);
    for (int y = 0; y < height; y++) {
        for (int xx = 0; xx < width; xx++) {
            unsigned long v = XGetPixel(image, xx, y);
            uint8_t *o = &p.rgb[((size_t)y * width + xx) * 3];
            // The shifts fit a 24-bit screen with red in the top byte, as start asks for a depth
            // of 24: 0x336699 gives 0x33, 0x66 and 0x99.
            o[0] = (v & image->red_mask) >> 16;
            o[1] = (v & image->green_mask) >> 8;
            o[2] = v & image->blue_mask;
        }
    }
    XDestroyImage(image);
    return p;
}

void MoveMouse(Display *x, Window w, int wx, int wy)
{
    int rx, ry;
    Window child;
    // XTest moves the pointer in screen coordinates, so the window's position has to be added
    // first.
    XTranslateCoordinates(x, w, DefaultRootWindow(x), wx, wy, &rx, &ry, &child);
    XTestFakeMotionEvent(x, DefaultScreen(x), rx, ry, CurrentTime);
    XFlush(x);
}

void MouseButton(Display *x, bool down)
{
    // The button acts wherever the pointer is, so MoveMouse comes first.
    XTestFakeButtonEvent(x, 1, down ? True : False, CurrentTime);
    XFlush(x);
}

// A drag as a hand makes it: press, move in steps over several frames, release.
void Drag(Display *x, Window w, int fromX, int fromY, int toX, int toY)
{
    MoveMouse(x, w, fromX, fromY);
    SleepMs(100);
    MouseButton(x, true);
    SleepMs(100);
    const int steps = 10;
    for (int i = 1; i <= steps; i++) {
        // Multiplying before dividing lets the last step land exactly on the target: from 10 to 35
        // the steps are 12, 15, 17 and so on up to 35.
        MoveMouse(x, w, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        SleepMs(30);
    }
    SleepMs(100);
    MouseButton(x, false);
    SleepMs(150);
}

void TapButton(Display *x)
{
    // Press and release leave in one flush with no pause, so both can reach the program within a
    // single frame.
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
}

void FlickDrag(Display *x, Window w, int fromX, int fromY, int toX, int toY)
{
    MoveMouse(x, w, fromX, fromY);
    SleepMs(100);
    int rx, ry;
    Window child;
    // Translated before the press, because this call waits for the server's answer and would put a
    // gap between the events that follow.
    XTranslateCoordinates(x, w, DefaultRootWindow(x), toX, toY, &rx, &ry, &child);
    XTestFakeButtonEvent(x, 1, True, CurrentTime);
    XTestFakeMotionEvent(x, DefaultScreen(x), rx, ry, CurrentTime);
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    XFlush(x);
}

void KeyEvent(Display *x, unsigned long keysym, bool down)
{
    // The keysym only selects a key; no Shift is added for characters that need it.
    XTestFakeKeyEvent(x, XKeysymToKeycode(x, keysym), down ? True : False, CurrentTime);
    XFlush(x);
}

std::vector<IconImage> WindowIcons(Display *x, Window w)
{
    std::vector<IconImage> icons;
    Atom property = XInternAtom(x, "_NET_WM_ICON", False), type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char *data = nullptr;
    // The length is in units of 4 bytes, a bound of 64 MiB.
    if (XGetWindowProperty(x, w, property, 0, 1 << 24, False, AnyPropertyType, &type, &format, &count, &left,
                           &data) != Success || data == nullptr)
        return icons;
    // Format 32 comes to the client as longs: width, height, then the pixels, image after image.
    const unsigned long *v = reinterpret_cast<const unsigned long *>(data);
    for (unsigned long i = 0; format == 32 && i + 2 <= count;) {
        IconImage icon;
        icon.width = (int)v[i];
        icon.height = (int)v[i + 1];
        unsigned long pixels = (unsigned long)icon.width * (unsigned long)icon.height;
        // An image cut short ends the list, and those before it are kept. With 6 values, a 2 x 2
        // icon takes 2 + 4 and i stops at 6.
        if (i + 2 + pixels > count) break;
        // Where a long has 64 bits, only the lower 32 hold the pixel.
        for (unsigned long p = 0; p < pixels; p++) icon.argb.push_back((uint32_t)v[i + 2 + p]);
        icons.push_back(icon);
        i += 2 + pixels;
    }
    XFree(data);
    return icons;
}

void TapKey(Display *x, unsigned long keysym, int holdMs, unsigned long modifier, unsigned long secondModifier)
{
    // Programs run through wine can miss a key held for less than about 200 ms.
    if (ThroughWine() && holdMs < 250) holdMs = 250;
    KeyCode code = XKeysymToKeycode(x, keysym);
    std::vector<KeyCode> held;
    // Zero stands for no modifier.
    for (unsigned long m : {modifier, secondModifier})
        if (m != 0) held.push_back(XKeysymToKeycode(x, m));
    // Each modifier is held for holdMs before the next key goes down, so that a program looking
    // once per frame sees them in order; they are released in reverse. Two modifiers at 50 ms make
    // 250 ms in all.
    for (KeyCode m : held) {
        XTestFakeKeyEvent(x, m, True, CurrentTime);
        XFlush(x);
        SleepMs(holdMs);
    }
    XTestFakeKeyEvent(x, code, True, CurrentTime);
    XFlush(x);
    SleepMs(holdMs);
    XTestFakeKeyEvent(x, code, False, CurrentTime);
    XFlush(x);
    for (auto m = held.rbegin(); m != held.rend(); ++m) {
        SleepMs(holdMs);
        XTestFakeKeyEvent(x, *m, False, CurrentTime);
        XFlush(x);
    }
}

bool WindowPosition(Display *x, Window w, int *rootX, int *rootY)
{
    Window child;
    // The window's own corner is translated, so the result is the inside of the frame, not the
    // frame's corner.
    return XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, rootX, rootY, &child);
}

void ResizeWindow(Display *x, Window w, int width, int height)
{
    XResizeWindow(x, w, width, height);
    // This waits for the server only: a window manager may still be handling the request, and may
    // grant another size.
    XSync(x, False);
}

void RequestClose(Display *x, Window w)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    // Asks the program to close by itself, as a title bar's close button does, so its own shutdown
    // code runs. With an empty event mask the message goes to the client that created the window.
    e.xclient.data.l[0] = (long)XInternAtom(x, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(x, w, False, NoEventMask, &e);
    XFlush(x);
}

static void PutChunk(std::string &out, const char *type, const std::string &data)
{
    uint32_t n = (uint32_t)data.size();
    // PNG numbers have the highest byte first: 13 becomes 0, 0, 0, 13.
    char len[4] = {(char)(n >> 24), (char)(n >> 16), (char)(n >> 8), (char)n};
    out.append(len, 4);
    // Type and data are joined because the checksum runs over both, while the length stays outside
    // it.
    std::string body = std::string(type, 4) + data;
    out += body;
    uint32_t crc = (uint32_t)crc32(0, (const Bytef *)body.data(), (uInt)body.size());
    char c[4] = {(char)(crc >> 24), (char)(crc >> 16), (char)(crc >> 8), (char)crc};
    out.append(c, 4);
}

bool WritePng(const Picture &p, const std::string &path)
{
    std::string raw;
    // One filter byte per row: 2 x 2 pixels take 14 bytes.
    raw.reserve((size_t)p.height * (p.width * 3 + 1));
    for (int y = 0; y < p.height; y++) {
        raw += '\0';  // no filter
        raw.append((const char *)&p.rgb[(size_t)y * p.width * 3], (size_t)p.width * 3);
    }
    // The bound covers data that does not shrink. compress2 then sets size to the bytes really
    // used, and packed is cut to that.
    uLongf size = compressBound((uLong)raw.size());
    std::string packed(size, '\0');
    if (compress2((Bytef *)packed.data(), &size, (const Bytef *)raw.data(), (uLong)raw.size(), 9) != Z_OK) return false;
    packed.resize(size);

    std::string header;
    uint32_t w = (uint32_t)p.width, h = (uint32_t)p.height;
    // After the two sizes: 8 bits per channel, colour type 2 for RGB, then the standard
    // compression and filter methods and no interlacing.
    char ihdr[13] = {(char)(w >> 24), (char)(w >> 16), (char)(w >> 8), (char)w,
                     (char)(h >> 24), (char)(h >> 16), (char)(h >> 8), (char)h, 8, 2, 0, 0, 0};
    std::string out("\x89PNG\r\n\x1a\n", 8);
    PutChunk(out, "IHDR", std::string(ihdr, 13));
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", "");
    std::ofstream f(path, std::ios::binary);
    f << out;
    return (bool)f;
}
