// Key-to-screen latency of a program's window under an X server: a key pressed through XTest at a
// random moment, then a thin strip of the window read back again and again until it shows the
// press. Each press is released once seen, and the next waits until the strip is back at rest.
//
//   key_latency <window id> <key name> [presses] [label] [lead key name]
//
// A key name "pad:<pad>:<button>" (pad:2:a) presses a button of a virtual pad instead (the test
// library tests/e2e/pads/libvirtual_pads.so preloaded into the program), through the FIFO named by
// BRAKMOR_VIRTUAL_PADS_FIFO: the same moment, the same strip, the same figures, with the press
// arriving where a pad's does, in SDL's joystick poll, and not through the X server.
//
// With a lead key, each measured press comes just behind a tap of the lead key (pressed 4 ms and
// released 2 ms before it), which should be a key the program does not read: a program that lets
// such a key take a frame's turn shows the measured key a frame late whenever both land in one
// frame.
//
// The strip is found first: the whole window read at rest, the key held until the window changes,
// and the six rows with the most changed pixels kept. Reading six rows back takes a small fraction
// of a millisecond; a large region would take milliseconds a read and count them as latency. The
// reader sleeps between reads so that the X server is left idle for the program it measures.
//
// Prints median, 90th and 99th percentile and maximum in milliseconds and in 25 ms frames, then
// one line "figures <label> <median> <p90> <p99> <max>" for a script to read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Strip_Rows = 6;
constexpr double Frame_Ms = 25.0;
constexpr long Read_Pause_Us = 250;   // between two reads: the server stays free for the game
constexpr double Hold_Ms = 40;        // how long a press is held after it shows
constexpr double Rest_Gap_Ms = 300;   // back at rest this long before the next press
constexpr double Give_Up_Ms = 2000;   // a press not seen by then is counted as missed
constexpr double Lead_Ms = 2;         // the lead key: down two of these before the press, up one before

double nowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void pauseUs(long us) {
    timespec t{us / 1000000, (us % 1000000) * 1000};
    while (nanosleep(&t, &t) == -1 && errno == EINTR) {
    }
}

void pauseMs(double ms) { pauseUs(long(ms * 1000)); }

// A region of the root window read back into memory, through shared memory when the server offers
// it (no copy through the socket), else with a plain GetImage.
struct _Region_Reader {
    Display* display = nullptr;
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool shared = false;

    bool open(Display* d, int atX, int atY, unsigned w, unsigned h, bool wantShared) {
        display = d;
        root = DefaultRootWindow(d);
        x = atX;
        y = atY;
        width = w;
        height = h;
        if (wantShared && XShmQueryExtension(d)) {
            const int screen = DefaultScreen(d);
            image = XShmCreateImage(d, DefaultVisual(d, screen), DefaultDepth(d, screen), ZPixmap, nullptr, &shm, w, h);
            if (image) {
                shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * h, IPC_CREAT | 0600);
                shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
                shm.readOnly = False;
                shared = shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &shm);
                XSync(d, False);
                shmctl(shm.shmid, IPC_RMID, nullptr); // goes when both sides let go
                if (shared) return true;
                XDestroyImage(image);
                image = nullptr;
            }
        }
        return true;
    }

    // The region's bytes as they are now, row by row without padding.
    std::vector<uint8_t> read() {
        if (shared) {
            XShmGetImage(display, root, image, x, y, AllPlanes);
            return rows(image);
        }
        XImage* plain = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
        std::vector<uint8_t> bytes = rows(plain);
        if (plain) XDestroyImage(plain);
        return bytes;
    }

    std::vector<uint8_t> rows(XImage* from) const {
        std::vector<uint8_t> bytes;
        if (!from) return bytes;
        const size_t rowBytes = size_t(width) * (from->bits_per_pixel / 8);
        for (unsigned r = 0; r < height; ++r) {
            const uint8_t* row = reinterpret_cast<const uint8_t*>(from->data) + size_t(r) * from->bytes_per_line;
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
        return bytes;
    }

    void close() {
        if (shared) {
            XShmDetach(display, &shm);
            XSync(display, False);
            shmdt(shm.shmaddr);
            image->data = nullptr;
        }
        if (image) XDestroyImage(image);
        image = nullptr;
        shared = false;
    }
};

void sendKey(Display* display, KeyCode code, bool down) {
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XFlush(display);
}

// What is pressed: a key through XTest, or a virtual pad's button through its FIFO.
struct _Press_Source {
    Display* display = nullptr;
    KeyCode code = 0;
    int fifo = -1;
    std::string pad, button;

    bool open(Display* d, const std::string& name) {
        display = d;
        if (name.rfind("pad:", 0) == 0) {
            const size_t colon = name.find(':', 4);
            if (colon == std::string::npos) return false;
            pad = name.substr(4, colon - 4);
            button = name.substr(colon + 1);
            const char* path = std::getenv("BRAKMOR_VIRTUAL_PADS_FIFO");
            fifo = path ? ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
            return fifo >= 0 && !pad.empty() && !button.empty();
        }
        const KeySym sym = XStringToKeysym(name.c_str());
        code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
        return code != 0;
    }

    void send(bool down) const {
        if (fifo < 0) {
            sendKey(display, code, down);
            return;
        }
        const std::string line = (down ? "press " : "release ") + pad + " " + button + "\n";
        if (write(fifo, line.data(), line.size()) != ssize_t(line.size())) std::perror("key_latency: the pads' FIFO");
    }
};

// Reads `reader` until its region differs from `rest` (or, with `untilSame`, equals it) or
// `timeoutMs` passes. Returns the moment the deciding read was asked for, or a negative number.
double readUntil(_Region_Reader& reader, const std::vector<uint8_t>& rest, bool untilSame, double timeoutMs,
                 long pauseBetweenUs, int* reads = nullptr) {
    const double end = nowMs() + timeoutMs;
    for (;;) {
        const double asked = nowMs();
        const bool same = reader.read() == rest;
        if (reads) ++*reads;
        if (same == untilSame) return asked;
        if (asked > end) return -1;
        pauseUs(pauseBetweenUs);
    }
}

double percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, size_t(p * (sorted.size() - 1) + 0.5));
    return sorted[i];
}

int fail(const char* what) {
    std::fprintf(stderr, "key_latency: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: key_latency <window id> <key name> [presses] [label] [lead key name]\n");
        return 2;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const char* keyName = argv[2];
    const int presses = argc > 3 ? std::atoi(argv[3]) : 200;
    const std::string label = argc > 4 ? argv[4] : "window";

    Display* display = XOpenDisplay(nullptr);
    if (!display) return fail("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return fail("the server has no XTest");
    _Press_Source press;
    if (!press.open(display, keyName)) {
        return fail("no such key, or no pad button with the pads' FIFO (BRAKMOR_VIRTUAL_PADS_FIFO) to press it");
    }
    KeyCode leadCode = 0;
    if (argc > 5) {
        const KeySym leadSym = XStringToKeysym(argv[5]);
        leadCode = leadSym == NoSymbol ? 0 : XKeysymToKeycode(display, leadSym);
        if (!leadCode || leadCode == press.code) return fail("no such lead key, or the measured key itself");
    }

    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return fail("no such window");
    int left = 0, top = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    const unsigned width = unsigned(attributes.width), height = unsigned(attributes.height);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    // The strip: where a held key changes the most rows' pixels.
    _Region_Reader whole;
    whole.open(display, left, top, width, height, true);
    pauseMs(500);
    const std::vector<uint8_t> restWhole = whole.read();
    press.send(true);
    const double changedAt = readUntil(whole, restWhole, false, Give_Up_Ms, 5000);
    const std::vector<uint8_t> pressedWhole = whole.read();
    press.send(false);
    whole.close();
    if (changedAt < 0) return fail("the key changed nothing in the window");
    const size_t rowBytes = restWhole.size() / height;
    std::vector<int> changedRows(height, 0);
    for (unsigned r = 0; r < height; ++r) {
        for (size_t b = 0; b < rowBytes; ++b) changedRows[r] += restWhole[r * rowBytes + b] != pressedWhole[r * rowBytes + b];
    }
    unsigned stripTop = 0;
    int best = -1;
    for (unsigned r = 0; r + Strip_Rows <= height; ++r) {
        int changed = 0;
        for (int k = 0; k < Strip_Rows; ++k) changed += changedRows[r + k];
        if (changed > best) best = changed, stripTop = r;
    }
    _Region_Reader strip;
    strip.open(display, left, top + int(stripTop), width, Strip_Rows, true);
    std::vector<uint8_t> rest(restWhole.begin() + long(stripTop * rowBytes),
                              restWhole.begin() + long((stripTop + Strip_Rows) * rowBytes));
    if (readUntil(strip, rest, true, 5000, 1000) < 0) return fail("the window did not come back to rest");

    std::printf("%s: %d presses of \"%s\", a %ux%d strip at row %u read back (%s)\n", label.c_str(), presses,
                keyName, width, Strip_Rows, stripTop, strip.shared ? "shared memory" : "GetImage");
    if (leadCode) {
        std::printf("  each just behind a tap of \"%s\" (down %.0f ms, up %.0f ms before the press)\n", argv[5],
                    2 * Lead_Ms, Lead_Ms);
    }
    std::mt19937 random(std::random_device{}());
    std::uniform_real_distribution<double> phase(0, 2 * Frame_Ms);
    std::vector<double> latencies;
    int missed = 0, reads = 0;
    double readingMs = 0;
    for (int i = 0; i < presses; ++i) {
        pauseMs(Rest_Gap_Ms + phase(random));
        if (leadCode) {
            sendKey(display, leadCode, true);
            pauseMs(Lead_Ms);
            sendKey(display, leadCode, false);
            pauseMs(Lead_Ms);
        }
        const double pressed = nowMs();
        press.send(true);
        int pressReads = 0;
        const double seen = readUntil(strip, rest, false, Give_Up_Ms, Read_Pause_Us, &pressReads);
        if (seen < 0) {
            ++missed;
        } else {
            latencies.push_back(seen - pressed);
            reads += pressReads;
            readingMs += nowMs() - pressed;
        }
        pauseMs(Hold_Ms);
        press.send(false);
        if (readUntil(strip, rest, true, 5000, 1000) < 0) return fail("the window did not come back to rest");
    }
    strip.close();
    XCloseDisplay(display);
    if (latencies.empty()) return fail("no press was seen");

    std::sort(latencies.begin(), latencies.end());
    const double median = percentile(latencies, 0.5), p90 = percentile(latencies, 0.9),
                 p99 = percentile(latencies, 0.99), max = latencies.back();
    std::printf("  %zu seen, %d missed; one read every %.2f ms\n", latencies.size(), missed,
                reads ? readingMs / reads : 0.0);
    std::printf("  median %6.2f ms  p90 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", median, p90, p99, max);
    std::printf("  median %6.2f fr  p90 %6.2f fr  p99 %6.2f fr  max %6.2f fr  (frames of %.0f ms)\n",
                median / Frame_Ms, p90 / Frame_Ms, p99 / Frame_Ms, max / Frame_Ms, Frame_Ms);
    std::printf("figures %s %.2f %.2f %.2f %.2f\n", label.c_str(), median, p90, p99, max);
    return missed ? 1 : 0;
}
