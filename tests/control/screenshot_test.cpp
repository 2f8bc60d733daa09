// A control as a user sees it — rows, a tree, widgets, a selection and an open edit field —
// saved as kiv_render_screenshot.png in the working directory for a look.
#include <gtest/gtest.h>

#include <string>

#include "control/kiv.h"
#include "tests/control/render_fixture.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"

namespace {

using rendertest::KivRenderTest;

// Builds the path from the source directory given at compile time, so the icons load from whatever
// directory the test runs in.
std::string Icon(const char* name) {
    return std::string(KIV_SOURCE_DIR) + "/demo/Images/" + name;
}

TEST_F(KivRenderTest, ScreenshotOfRowsTreeWidgetsSelectionAndEditField) {
    make(KivFlagRowSelect | KivFlagColumnLines | KivFlagGridLines | KivFlagEditable, sheetSkin_);
    KivAddColumn(handle_, "Name", 40, KivColumnCentred | KivColumnTree | KivColumnEditable, 20);
    KivAddColumn(handle_, "Age", 15, KivColumnCentred | KivColumnEditable, 20);
    KivAddColumn(handle_, "City", 20, KivColumnCentred, 20);
    KivAddColumn(handle_, "Country", 25, 0, 20);
    const intptr_t dir = tk::LoadImage(Icon("dir.png"));
    const intptr_t search = tk::LoadImage(Icon("search.png"));
    const intptr_t lock = tk::LoadImage(Icon("lock.png"));
    const intptr_t star = tk::LoadImage(Icon("star.png"));
    // A zero handle ends the test here, before a picture without its icons is saved.
    ASSERT_NE(dir, 0);

    KivItem* ada = add("Ada\t36\tLondon\tEngland");
    KivItem* charles = add("Charles\t42\tLondon\tEngland", ada);
    KivItem* grace = add("Grace\t18\tNew York\tUSA", ada);
    KivAddCellWidget(grace, 0, 2, KivWidgetButton, 80, 0, 0);
    KivItem* group = add("Group", ada);
    KivAddCellWidget(group, 0, 0, KivWidgetImage, 20, dir, 0);
    KivAddCellWidget(group, 1, 0, KivWidgetButton, 20, search, 0);
    KivAddCellWidget(group, 2, 0, KivWidgetButton, 20, lock, KivWidgetFlat | KivWidgetToggle);
    for (int i = 1; i <= 3; ++i) {
        KivItem* member = add("Member " + std::to_string(i) + "\t18\tTown\tLand", group);
        KivSetItemHeight(member, 30);
        KivAddCellWidget(member, 0, 0, KivWidgetImage, 0, star, 0);
        // Member 1 gets no check box, Member 2 one and Member 3 two, each placed after the star
        // image.
        for (int k = 1; k < i; ++k)
            KivAddCellWidget(member, 0, 0, KivWidgetCheckBox, 0, 0, 0);
    }
    // The 1 is needed to open the group itself; with 0 only the rows above it would open and the
    // members would stay hidden.
    KivExpandItem(group, 1);
    for (int n = 0; n < 8; ++n) {
        KivItem* test = add("Test " + std::to_string(n) + "\t" + std::to_string(n));
        KivAddCellWidget(test, 0, 0, KivWidgetCheckBox, 0, 0, 0);
        // Column -1 locks the whole row instead of one cell, so Test 2 appears locked.
        if (n == 2) KivSetLocked(test, 1, 1, -1);
    }
    // A first draw lays out the rows, so that the cell positions used for the mouse below exist.
    draw();
    clickAt(cellMiddleX(grace, 0), cellMiddleY(grace));
    // Column 1 is marked editable, so the double click on it opens an edit field while grace has
    // been clicked before.
    moveTo(cellMiddleX(charles, 1), cellMiddleY(charles));
    driver_.doubleClick();
    driver_.pump();
    ASSERT_NE(control_->editGadget, -1);
    driver_.type("23");
    driver_.pump();
    draw();
    // Checks only that the file was written; the picture itself is for the eye and is compared
    // with nothing.
    EXPECT_TRUE(driver_.save(handle_, "kiv_render_screenshot.png"));
}

}  // namespace
