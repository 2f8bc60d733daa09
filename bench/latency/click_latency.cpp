// Click-to-pixel latency of a program on an X display: the time from a left click (sent by
// xdotool, as a user's would arrive) to the first change of the screen in a small area around
// the click point. Alternates between two points, so that each click changes what shows (a row
// that takes the highlight from the other one).
//
//   kiv_click_latency X1 Y1 X2 Y2 [CLICKS]
//
// Prints one line per click (milliseconds) and then the minimum, median and maximum. Before
// each click the pointer is moved to the point and the program is given time to settle, so
// that the figure is that of the click alone. The start is taken just before xdotool is
// started; "xdotool" gives how long xdotool itself took to run (its start-up and the click),
// which is part of every figure and the same for every program.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreaHalfWidth = 30;
constexpr int kAreaHalfHeight = 6;
constexpr auto kSettle = std::chrono::milliseconds(400);
constexpr auto kGiveUp = std::chrono::seconds(3);

struct Point {
    int x;
    int y;
};

// The pixels of the area around a point, as the server has them now.
std::vector<unsigned long> Grab(Display* display, Point at) {
    const int x = std::max(0, at.x - kAreaHalfWidth);
    const int y = std::max(0, at.y - kAreaHalfHeight);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 2 * kAreaHalfWidth,
                              2 * kAreaHalfHeight, AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image) return pixels;
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            pixels.push_back(XGetPixel(image, column, row));
    XDestroyImage(image);
    return pixels;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Starts `xdotool click 1`; the caller waits for it.
pid_t StartClick() {
    char program[] = "xdotool";
    char verb[] = "click";
    char button[] = "1";
    char* argv[] = {program, verb, button, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
    return pid;
}

struct Trial {
    double toPixel = -1;  // ms from the start to the changed pixel; below 0: no change
    double xdotool = 0;   // ms xdotool ran
};

Trial ClickOnce(Display* display, Point at) {
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, at.x, at.y);
    XSync(display, False);
    std::this_thread::sleep_for(kSettle);
    const std::vector<unsigned long> before = Grab(display, at);

    Trial trial;
    const Clock::time_point start = Clock::now();
    const pid_t clicker = StartClick();
    if (clicker < 0) return trial;
    bool clickerDone = false;
    while (Clock::now() - start < kGiveUp) {
        if (!clickerDone && waitpid(clicker, nullptr, WNOHANG) == clicker) {
            clickerDone = true;
            trial.xdotool = Milliseconds(Clock::now() - start);
        }
        if (Grab(display, at) != before) {
            trial.toPixel = Milliseconds(Clock::now() - start);
            break;
        }
    }
    if (!clickerDone) {
        waitpid(clicker, nullptr, 0);
        trial.xdotool = Milliseconds(Clock::now() - start);
    }
    return trial;
}

void PrintSummary(const char* what, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    std::printf("%s: min %.1f  median %.1f  max %.1f ms (%zu clicks)\n", what, values.front(),
                values[values.size() / 2], values.back(), values.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s X1 Y1 X2 Y2 [CLICKS]\n", argv[0]);
        return 2;
    }
    const Point points[2] = {{std::atoi(argv[1]), std::atoi(argv[2])},
                             {std::atoi(argv[3]), std::atoi(argv[4])}};
    const int clicks = argc > 5 ? std::max(1, std::atoi(argv[5])) : 20;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    std::vector<double> toPixel;
    std::vector<double> xdotool;
    int unchanged = 0;
    for (int i = 0; i < clicks; ++i) {
        const Trial trial = ClickOnce(display, points[i % 2]);
        xdotool.push_back(trial.xdotool);
        if (trial.toPixel < 0) {
            ++unchanged;
            std::printf("click %d: no change\n", i + 1);
            continue;
        }
        toPixel.push_back(trial.toPixel);
        std::printf("click %d: %.1f ms (xdotool %.1f ms)\n", i + 1, trial.toPixel, trial.xdotool);
    }
    PrintSummary("click to pixel", toPixel);
    PrintSummary("xdotool", xdotool);
    XCloseDisplay(display);
    return unchanged == 0 ? 0 : 1;
}
