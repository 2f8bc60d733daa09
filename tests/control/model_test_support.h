// Shared set-up of the control model's tests: the headless toolkit, one window, one control
// built from a hand-made skin (no images, the default sizes), and helpers that build and print
// trees of rows named by their first cell.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"

namespace kivtest {

// The skin's default sizes and flags, with no images or fonts.
KivSkin PlainSkin();

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info_) const {
        return info_.param.name;
    }
};

class KivModelTest : public ::testing::Test {
  public:
    static constexpr int kControlX = 10;
    static constexpr int kControlY = 20;
    static constexpr int kControlWidth = 400;
    static constexpr int kControlHeight = 300;

    void SetUp() override;
    void TearDown() override;

    // Frees the fixture's control and makes a new one.
    void recreate(intptr_t flags, intptr_t minContentWidth = 0, const KivSkin& skin = PlainSkin(),
                  intptr_t handle = -1);
    void freeControl();

    // Columns with these percentages (flags 0 unless given), in order.
    std::vector<KivColumn*> addColumns(const std::vector<int>& percents,
                                       const std::vector<intptr_t>& flags = {});
    KivItem* add(std::string_view text, KivItem* parent = nullptr);

    // Builds rows from a shape such as "a(a1(a11) a2) b": names become the first cell's text,
    // parentheses hold children. Returns the rows by name.
    std::map<std::string, KivItem*> build(std::string_view shape, KivItem* under = nullptr);

    // One pass in redraw mode 1, as an operation's redraw runs it.
    void pass();
    // Passes run so far, whatever their redraw mode.
    intptr_t passes() const;

    KivItem* root() { return KivGetRoot(handle_); }
    float canvasWidth() const;
    float canvasHeight() const;

    tk::WindowNumber window_ = 0;
    intptr_t handle_ = 0;
    KivControl* control_ = nullptr;
    ScrollBarSkin barSkin_{};
};

// The subtree below a row in the shape notation of build(), using cell 0 of each row.
std::string Shape(KivItem* row);
// The first cells of a row's children, in order.
std::vector<std::string> ChildNames(KivItem* row);
// The first cells of the rows of a collected list, in order.
std::vector<std::string> Names(const tk::CursorList<KivItem*>& list);

}  // namespace kivtest
