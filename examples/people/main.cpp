// kivpeople: 10,000 people with check boxes; click a header to sort, Ctrl+A then Delete to
// delete everything at once. --headless builds the list on the virtual screen, reports, ends;
// --scale S opens the window at device scale S.
#include <cstdio>
#include <string>
#include <string_view>

#include "control/kiv.h"
#include "people/people.h"
#include "scale_option.h"
#include "toolkit/app.h"
#include "toolkit/events.h"

int main(int argc, char** argv) {
    double scale = 0;
    std::string error;
    if (!TakeScaleOption(argc, argv, scale, error)) {
        std::fprintf(stderr, "kivpeople: %s\n", error.c_str());
        return 2;
    }
    const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
    if (!tk::Init(headless ? tk::BackendKind::Headless : tk::BackendKind::Sdl, &error)) {
        std::fprintf(stderr, "kivpeople: %s\n", error.c_str());
        return 1;
    }
    if (scale != 0) tk::SetDefaultScale(scale);
    int status = 1;
    {
        PeopleList people;
        if (people.open()) {
            people.fill(10000);
            status = 0;
            if (headless) {
                std::printf("%d people\n", static_cast<int>(KivCountItems(people.control())));
            } else {
                while (people.handleEvent(tk::WaitWindowEvent())) {
                    // Delete on the list deletes the selected people (again deleting nothing
                    // while the key stays the list's latest input).
                    if (KivGetEventKey(people.control()).code == VK_DELETE) people.deleteSelected();
                }
            }
        }
    }
    tk::Shutdown();
    return status;
}
