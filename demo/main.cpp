// kivdemo: the control on a real window, through SDL2.
#include <cstdio>
#include <string>

#include "demo/demo_app.h"
#include "demo/options.h"
#include "toolkit/a11y/a11y.h"
#include "toolkit/app.h"
#ifdef _WIN32
#include "toolkit/command_line.h"
#endif

namespace {

// The reason on one line, whatever the backend put into it.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text.empty() ? "unknown reason" : text;
}

int Run(int argc, char** argv) {
    DemoOptions options;
    std::string error;
    if (!ParseDemoOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kivdemo: %s\n%s\n", error.c_str(), kDemoUsage);
        return 2;
    }
    if (!tk::Init(tk::BackendKind::Sdl, &error)) {
        // Without a display there is nothing to show; say so instead of running invisibly.
        std::fprintf(stderr, "kivdemo: cannot open a window: %s\n", OneLine(error).c_str());
        return 1;
    }
    // Screen readers and test tools see the demo where an accessibility bus runs; without one
    // it runs as ever.
    tk::a11y::Start();
    return RunDemo(options);
}

}  // namespace

#ifdef _WIN32
// A Windows GUI program: no console window opens beside it.
extern "C" int __stdcall WinMain(struct HINSTANCE__*, struct HINSTANCE__*, char*, int) {
    tk::CommandLine arguments;
    return Run(arguments.argc(), arguments.argv());
}
#else
int main(int argc, char** argv) {
    return Run(argc, argv);
}
#endif
