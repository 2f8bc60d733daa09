// kiv_e2e_close WINDOW: asks a window to close the way a window manager's close button does,
// with WM_DELETE_WINDOW. Xvfb runs no window manager, and destroying the window outright is not
// what a user does.
#include <cstdio>
#include <cstdlib>

#include "tests/support/x_window_manager.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kiv_e2e_close WINDOW\n");
        return 2;
    }
    if (!kivsupport::RequestClose(std::strtoul(argv[1], nullptr, 0))) {
        std::fprintf(stderr, "kiv_e2e_close: the request could not be sent\n");
        return 1;
    }
    return 0;
}
