// Starts the toolkit headless and asks for the accessibility layer: without a session bus it
// declines with its reason, and the program goes on as without it.
#include <cstdio>
#include <string>

#include "toolkit/a11y/a11y.h"
#include "toolkit/app.h"

int main() {
    if (!tk::Init(tk::BackendKind::Headless)) return 1;
    std::string why;
    const bool started = tk::a11y::Start(&why);
    std::printf("%s\n", started ? "started" : why.c_str());
    tk::a11y::Stop();
    tk::Shutdown();
    return 0;
}
