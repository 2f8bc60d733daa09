// The event loop, shut-down, and finding the icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo/executable_folder.h"
#include "demo/images.h"
#include "scrolling/scrollbar.h"
#include "tests/demo/demo_fixture.h"
#include "toolkit/app.h"
#include "toolkit/events.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"

namespace {

// Tells apart the scratch folders of tests that ctest runs at once, each in a process of its
// own (no two start in the same nanosecond).
std::string ProcessTag() {
    return std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}

namespace fs = std::filesystem;
using demotest::DemoTest;

struct WindowSize {
    int width;
    int height;
};

class DemoWindowSizeTest : public DemoTest, public ::testing::WithParamInterface<WindowSize> {};

// The margin counts on both sides: a window of 640 x 480 gives a control of 630 x 470 at (5, 5).
TEST_P(DemoWindowSizeTest, ASizeEventFitsTheControlWithAMarginOfFive) {
    const WindowSize size = GetParam();
    driver().resizeWindow(state().window, size.width, size.height);
    EXPECT_TRUE(settle());
    EXPECT_EQ(tk::GadgetX(state().control), 5);
    EXPECT_EQ(tk::GadgetY(state().control), 5);
    EXPECT_EQ(tk::GadgetWidth(state().control), size.width - 10);
    EXPECT_EQ(tk::GadgetHeight(state().control), size.height - 10);
    // The control lays its columns out over its new width, but never over less than 400.
    const float width = std::max(400.0f, static_cast<float>(tk::GadgetWidth(canvas())));
    // The lower bound takes effect in the 320 case, where the control is only 310 wide and the
    // fourth column still ends at 400.
    EXPECT_FLOAT_EQ(KivGetColumn(state().control, 3)->x2, width);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoWindowSizeTest,
                         ::testing::Values(WindowSize{640, 480}, WindowSize{900, 700},
                                           WindowSize{320, 240}),
                         [](const auto& param) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so an x joins the numbers, as in 640x480.
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The handler must return true for all three events, since false stands for the close request.
TEST_F(DemoTest, OtherEventsLeaveTheControlWhereItIs) {
    for (intptr_t event : {tk::EventNone, tk::EventFromGadget, intptr_t{768}})
        EXPECT_TRUE(DemoHandleEvent(state(), event)) << event;
    // These are the start-up values; a size event would have moved the control to x 5.
    EXPECT_EQ(tk::GadgetX(state().control), 10);
    EXPECT_EQ(tk::GadgetWidth(state().control), 480);
}

TEST_F(DemoTest, TheCloseRequestEndsTheLoop) {
    // The request has to be queued before the loop starts, because nothing else in this test would
    // make DemoRunLoop return.
    driver().closeButton(state().window);
    DemoRunLoop(state());  // returns only once the close request came
    EXPECT_TRUE(tk::IsWindowNumber(state().window)) << "the loop does not close the window";
}

TEST_F(DemoTest, ReleaseFreesTheControlAndEverythingTheDemoMade) {
    // The copy keeps the handles for the checks below, whatever DemoRelease does to the fields of
    // the state it is given.
    const DemoState made = state();
    // TearDown releases the same state once more, so DemoRelease has to accept one that is already
    // released.
    DemoRelease(state());
    EXPECT_FALSE(tk::IsWindowNumber(made.window));
    EXPECT_EQ(KivFromHandle(made.control), nullptr);
    // Two images of the control's skin and one of the bar's are checked as samples, while the
    // demo's row icons are all added below.
    std::vector<tk::Image> images = {made.images.search,       made.images.lock,
                                     made.images.unlock,       made.images.dir,
                                     made.skin.checkBoxes[0],  made.skin.buttonCentre[2],
                                     made.barSkin.buttonNormal};
    images.insert(images.end(), made.images.rowIcons.begin(), made.images.rowIcons.end());
    for (tk::Image image : images)
        EXPECT_FALSE(tk::IsImage(image)) << image;
    EXPECT_FALSE(tk::IsFont(made.markFont));
    EXPECT_FALSE(tk::IsFont(made.skin.itemFont));
    // This font number lives outside DemoState, so it must be reset as well, or it would go on
    // naming a freed font.
    EXPECT_EQ(scrollBarMarkFont, 0);
}

// A folder of its own as the working directory, for as long as the test runs.
class ScratchDirectory {
  public:
    explicit ScratchDirectory(const std::string& name)
        : previous_(fs::current_path()), path_(fs::temp_directory_path() / name) {
        // A folder left under this name would bring its old files into the test.
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::current_path(path_);
    }
    ~ScratchDirectory() {
        // The working directory moves back first, because Windows does not remove a folder that is
        // a process's current directory.
        fs::current_path(previous_);
        fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path previous_;
    fs::path path_;
};

TEST(DemoImagesFolder, TheWorkingDirectoryComesFirst) {
    ScratchDirectory here("kiv_demo_images_here_" + ProcessTag());
    fs::create_directory(here.path() / "Images");
    // The result may be relative to the working directory, so it is made absolute while the
    // scratch folder is still the current one.
    EXPECT_EQ(fs::absolute(FindImagesFolder()), here.path() / "Images");
}

TEST(DemoImagesFolder, ThenTheFolderBesideTheExecutable) {
    ASSERT_TRUE(fs::is_directory(ExecutableFolder() / "Images")) << "the build copies it there";
    // The new working directory is empty, so the search finds no Images there and has to go on to
    // the executable's folder.
    ScratchDirectory elsewhere("kiv_demo_images_elsewhere_" + ProcessTag());
    EXPECT_EQ(FindImagesFolder(), ExecutableFolder() / "Images");
}

TEST(DemoImagesFolder, AMissingOrBrokenFileGivesImageZero) {
    // A plain TEST has no fixture, so the toolkit is started and shut down by hand.
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    {
        ScratchDirectory folder("kiv_demo_images_partial_" + ProcessTag());
        fs::copy_file(demotest::SourceImagesFolder() / "lock.png", folder.path() / "lock.png");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the images are loaded.
        std::ofstream(folder.path() / "search.png") << "not a picture";
        DemoImages images = LoadDemoImages(folder.path());
        // The one good file must load although another is broken and the rest are absent.
        EXPECT_NE(images.lock, 0);
        EXPECT_EQ(images.search, 0);
        EXPECT_EQ(images.unlock, 0);
        EXPECT_EQ(images.dir, 0);
        for (tk::Image icon : images.rowIcons)
            EXPECT_EQ(icon, 0);
        // Most images in this set are 0, so FreeDemoImages has to cope with ones that never
        // loaded.
        FreeDemoImages(images);
    }
    tk::Shutdown();
}

class DemoWithoutImagesTest : public DemoTest {
  protected:
    // start asserts that DemoStart succeeds, so a missing folder must not count as a failure to
    // start.
    void SetUp() override { start("no such folder/Images"); }
};

TEST_F(DemoWithoutImagesTest, StartsWithTheRowsAndNoIcons) {
    EXPECT_EQ(KivCountItems(state().control), 114);
    for (KivItem& item : control()->items) {
        KivItem* row = &item;
        for (const KivCell& cell : row->cells) {
            // Every widget of every row is checked, and a failure names the row by its first
            // cell's text.
            for (const KivCellWidget& widget : cell.widgets)
                EXPECT_EQ(widget.image, 0) << KivGetCellText(row, 0);
        }
    }
    driver().resizeWindow(state().window, 600, 450);
    EXPECT_TRUE(settle());
    EXPECT_EQ(tk::GadgetWidth(state().control), 590);
}

}  // namespace
