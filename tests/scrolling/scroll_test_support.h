// Shared set-up of the scroll widgets' tests: the headless toolkit, one window, a skin whose
// images are flat, distinct colours (so that every drawn piece can be told by one pixel), and
// the test driver.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"
#include "toolkit/testing.h"

namespace scrolltest {

// A skin with the real skin's sizes whose 34 images are each filled with a colour of their own.
struct FlatSkin {
    ScrollBarSkin skin{};
    std::map<tk::Image, tk::Colour> colours;

    explicit FlatSkin(intptr_t margin);
    tk::Colour of(tk::Image image) const { return colours.at(image); }
};

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& case_) const {
        return case_.param.name;
    }
};

// The pixels of a canvas as it holds them now.
std::vector<tk::Colour> CanvasPixels(tk::Gadget canvas);
tk::Colour CanvasPixel(tk::Gadget canvas, int x, int y);

// What a scroll area tells its client: the scroll callbacks and the bound offsets.
struct AreaProbe {
    int scrolls = 0;
    float x = 0.0f;
    float y = 0.0f;
};

// A scroll area and the child installed in it (a canvas, or -1 in built-in mode).
struct TestArea {
    tk::Gadget area = 0;
    tk::Gadget child = -1;
    ScrollArea* record = nullptr;
};

class ScrollTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A bar in the test window, made with the flat skin of margin 0 unless another is given.
    tk::Gadget makeBar(int x, int y, int width, int height, intptr_t total, intptr_t step,
                       ScrollBarSkin* skin = nullptr);

    // An area at (20, 20) of the test window. Without ScrollAreaExternalChild in `flags` no
    // child is installed; otherwise a canvas is, with a scroll callback counting into `probe`.
    // The offsets are bound to the probe either way.
    TestArea makeArea(int width, int height, intptr_t contentWidth, intptr_t contentHeight,
                      intptr_t flags, AreaProbe& probe, ScrollBarSkin* skin = nullptr);

    tk::WindowNumber window_ = 0;
    std::unique_ptr<FlatSkin> flat_;
    std::unique_ptr<tk::testing::Driver> driver_;
};

}  // namespace scrolltest
