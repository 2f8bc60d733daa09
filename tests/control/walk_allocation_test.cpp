// The cell walk allocates nothing once it has walked the tree before: its depth lives on a stack
// the control keeps. The test counts every heap allocation of the program while it walks.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "control/draw/render_frame.h"
#include "control/kiv.h"
#include "tests/control/render_fixture.h"
#include "tests/support/allocation_count.h"
#include "toolkit/painter.h"

namespace {

using rendertest::KivRenderTest;

// Texts and images are the painter's to draw, and it may allocate for them; the rows here
// have neither, so whatever is allocated is the walk's.
TEST_F(KivRenderTest, CellWalkAllocatesNothingOnceWarm) {
    make(KivFlagRowSelect | KivFlagGridLines, kivtest::PlainSkin());
    addColumns({30, 30, 40}, {KivColumnTree, 0, 0});
    std::map<std::string, KivItem*> rows = build("a(a1(a11 a12(a121 a122)) a2) b(b1(b11)) c");
    for (auto& [name, row] : rows) {
        KivExpandItem(row, 0);
        KivSetCellText(row, 0, "");
        KivAddCellWidget(row, 0, 1, KivWidgetCheckBox, 0, 0, 0);
        KivAddCellWidget(row, 0, 1, KivWidgetButton, 30, 0, KivWidgetToggle);
    }
    rows["a12"]->locked = 1;
    control_->draggedItem = rows["a1"];
    select(rows["a121"]);
    draw();

    KivPass pass;
    tk::Painter painter(tk::CanvasOutput(control_->canvas));
    KivFrame frame{control_, pass, painter, handle_, static_cast<float>(painter.outputHeight()),
                   nullptr};
    const auto walkAllColumns = [&] {
        for (KivColumn& column : control_->columns) {
            frame.column = &column;
            KivDrawCells(frame, root(), false);
        }
    };
    walkAllColumns();
    const int64_t before = kivsupport::AllocationCount();
    walkAllColumns();
    EXPECT_EQ(kivsupport::AllocationCount() - before, 0);
    EXPECT_FALSE(frame.cellsEnded);
}

}  // namespace
