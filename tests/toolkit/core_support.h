// Shared pieces of the window-system tests: a fixture with a running headless toolkit and one
// top-level window, and a subclassing procedure that logs every message it sees.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/testing.h"
#include "toolkit/winapi.h"

namespace core_test {

struct Logged {
    HWND window;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message seen by a watched window, in order.
std::vector<Logged>& Log();
// Subclasses the window: its messages are logged, then passed on to the previous procedure.
void Watch(HWND window);
void Watch(tk::Gadget gadget);
// The logged messages of one window, optionally only those named.
std::vector<Logged> MessagesOf(HWND window, std::initializer_list<UINT> only = {});
std::vector<UINT> CodesOf(HWND window, std::initializer_list<UINT> only = {});
size_t CountOf(HWND window, UINT msg);

// A test name made of a case's description ("too slow" -> "too_slow").
std::string CaseName(const char* description);

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A canvas or container in the window at the given place.
    tk::Gadget Canvas(int x, int y, int width, int height, uint32_t flags = 0);
    tk::Gadget Container(int x, int y, int width, int height, tk::Border border = tk::Border::None);

    tk::WindowNumber window = 0;
    tk::testing::Driver driver;
};

}  // namespace core_test
