// kivpeople: 10,000 people with check boxes; click a header to sort, Ctrl+A then Delete to
// delete everything at once. --headless builds the list on the virtual screen, reports, ends.
#include <cstdio>
#include <string>
#include <string_view>

#include "control/kiv.h"
#include "people/people.h"
#include "toolkit/app.h"
#include "toolkit/events.h"

int main(int argc, char** argv) {
    const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
    std::string error;
    if (!tk::Init(headless ? tk::BackendKind::Headless : tk::BackendKind::Sdl, &error)) {
        std::fprintf(stderr, "kivpeople: %s\n", error.c_str());
        return 1;
    }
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
