// The file browser, headless, on a tree the test makes: nested folders, a folder without
// permissions, a loop of symbolic links, a name that is not UTF-8, an empty and a 5 GiB sparse
// file. Driven through the test driver as a user drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "files/browser.h"
#include "files/test_tree.h"
#include "toolkit/app.h"
#include "toolkit/dialog.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"
#include "toolkit/testing.h"

namespace {

const std::string kBadName = "bad\xFF\xFE.txt";
// Neither FF nor FE can start a UTF-8 sequence, so each byte gets a replacement character of its
// own (EF BF BD): two bad bytes show as two marks, not one.
const std::string kBadShown = "bad\xEF\xBF\xBD\xEF\xBF\xBD.txt";
constexpr uint64_t kHugeSize = uint64_t{5} << 30;

class FileBrowserTest : public ::testing::Test {
  public:
    // The order matters. The time zone is fixed before any date is turned into text, the toolkit
    // runs before the browser opens, and the tree is complete by then, because open() reads the
    // root's entries. The last pump handles the pending events, so that rows have their places
    // before a test asks for coordinates. A failed ASSERT here skips the test's body, but TearDown
    // still runs.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
        makeTree();
        browser_ = std::make_unique<FileBrowser>(tree_.root());
        ASSERT_TRUE(browser_->open());
        driver_.pump();
    }
    void TearDown() override {
        // The browser goes first, while the toolkit it uses is still up. Left to the fixture's
        // destructor, it would be destroyed only after Shutdown.
        browser_.reset();
        tk::Shutdown();
    }

    // Name order: alpha, bad.., empty.txt, huge.bin, locked, loop, loop-back, small.txt, up.
    void makeTree() {
        tree_.folder("alpha");
        tree_.folder("alpha/beta");
        tree_.file("alpha/beta/a.txt", std::string(30, 'a'));
        tree_.file("alpha/beta/b.txt", "bbb");
        tree_.folder("locked");
        // Written before the folder is locked, since afterwards nothing could be created in it.
        tree_.file("locked/inside.txt", "secret");
        tree_.lockFolder("locked");
        // The two links name each other, so resolving either one never ends. The link "up" below
        // leads to the root itself, so a reader that followed it would find the whole tree again
        // at each level.
        tree_.link("loop", "loop-back");
        tree_.link("loop-back", "loop");
        tree_.link("up", ".");
        // The plain files hold 0, 4, 10 and 5 GiB bytes, all different, so that sorting by size
        // has exactly one right order.
        tree_.file(kBadName, "four");
        tree_.file("empty.txt", "");
        tree_.sparseFile("huge.bin", kHugeSize);
        tree_.file("small.txt", "0123456789");
        // Distinct times; huge.bin and empty.txt within one minute, so that only their values
        // tell them apart, against their names' order.
        const int64_t year2024 = StartOfYear(2024);
        // Times are set after all entries exist, because creating an entry in a folder changes
        // that folder's own modification time.
        tree_.setModified("small.txt", StartOfYear(1990));
        tree_.setModified(kBadName, StartOfYear(1995));
        tree_.setModified("up", StartOfYear(2002));
        tree_.setModified("loop", StartOfYear(2003));
        tree_.setModified("loop-back", StartOfYear(2004));
        tree_.setModified("locked", StartOfYear(2005));
        tree_.setModified("alpha", StartOfYear(2010));
        tree_.setModified("huge.bin", year2024 + 5);
        tree_.setModified("empty.txt", year2024 + 50);
    }

    intptr_t control() const { return browser_->control(); }
    tk::Gadget canvas() const { return KivFromHandle(control())->canvas; }
    KivItem* root() const { return KivGetRoot(control()); }

    // Goes through cellOf because a column's place in the enum need not be its cell index.
    static std::string text(KivItem* row, BrowserColumn column) {
        return KivGetCellText(row, FileBrowser::cellOf(column));
    }
    // Lists the children in their current order, expanded or not, so it also serves to check
    // sorting. In a folder not read yet, the placeholder counts as a child.
    static std::vector<std::string> names(KivItem* parent) {
        std::vector<std::string> shown;
        for (intptr_t i = 0; i < KivCountChildren(parent); ++i)
            shown.push_back(text(KivGetChild(parent, i), BrowserColumn::Name));
        return shown;
    }
    // Finds a row by its shown text, so the badly encoded file must be asked for as kBadShown, not
    // kBadName. A missing row marks the test as failed without stopping it, and the caller then
    // gets a null pointer.
    static KivItem* child(KivItem* parent, const std::string& name) {
        for (intptr_t i = 0; i < KivCountChildren(parent); ++i) {
            KivItem* row = KivGetChild(parent, i);
            if (text(row, BrowserColumn::Name) == name) return row;
        }
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }

    // Takes canvas coordinates, as the rectangles asked for with KivRectCanvas give them. The pump
    // lets the control act on the click before the test looks at the result.
    void clickAt(float x, float y) {
        driver_.moveTo(canvas(), static_cast<int>(x), static_cast<int>(y));
        driver_.click();
        driver_.pump();
    }
    void clickHeader(BrowserColumn column) {
        KivRect r;
        KivGetColumnRect(browser_->column(column), &r, KivRectCanvas);
        clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    KivRect nameCell(KivItem* row) {
        KivRect r;
        KivGetCellRect(row, FileBrowser::cellOf(BrowserColumn::Name), &r, KivRectCanvas);
        return r;
    }
    // The smallest colour channel of the pixels at the start of the row's Name cell: its icon
    // and the first letters of its name.
    unsigned darkestIn(KivItem* row) {
        const KivRect r = nameCell(row);
        const int left = static_cast<int>(r.left);
        const int middle = static_cast<int>((r.top + r.bottom) / 2);
        // Starts at the largest value a channel can have, so that pixels can only lower it. The
        // box is 36 pixels wide and 10 high, centred on the row's height; one dark pixel of icon
        // or text is enough to bring the result down.
        unsigned darkest = 255;
        for (int y = middle - 5; y < middle + 5; ++y) {
            for (int x = left; x < left + 36; ++x) {
                const tk::Colour c = driver_.pixel(canvas(), x, y);
                darkest = std::min({darkest, tk::Red(c), tk::Green(c), tk::Blue(c)});
            }
        }
        return darkest;
    }
    void clickExpander(KivItem* row) {
        const KivRect r = nameCell(row);
        // The expander lies directly left of the Name cell's rectangle, so half its size back from
        // the left edge is its middle: with an edge at 40 and an arrow of 16, the click lands at
        // 32.
        clickAt(r.left - KivFromHandle(control())->skin.arrowSize / 2, (r.top + r.bottom) / 2);
    }
    void doubleClick(KivItem* row) {
        const KivRect r = nameCell(row);
        // 30 pixels into the cell is well right of the expander, so the row itself takes the
        // double click and not the arrow.
        driver_.moveTo(canvas(), static_cast<int>(r.left + 30),
                       static_cast<int>((r.top + r.bottom) / 2));
        driver_.doubleClick();
        driver_.pump();
    }

    TestTree tree_;
    tk::testing::Driver driver_;
    // Made in SetUp and not with the fixture, because it needs the running toolkit and the
    // finished tree.
    std::unique_ptr<FileBrowser> browser_;
};

// Folders are not grouped before files: "locked" stands between "huge.bin" and "loop". A name that
// is the beginning of another comes first, as "loop" does before "loop-back".
const std::vector<std::string> kNameOrder = {"alpha",     "bad\xEF\xBF\xBD\xEF\xBF\xBD.txt",
                                             "empty.txt", "huge.bin",
                                             "locked",    "loop",
                                             "loop-back", "small.txt",
                                             "up"};

TEST_F(FileBrowserTest, ShowsTheRootsEntriesByName) {
    EXPECT_EQ(names(root()), kNameOrder);
    EXPECT_EQ(text(child(root(), "alpha"), BrowserColumn::Kind), "Folder");
    EXPECT_EQ(text(child(root(), "small.txt"), BrowserColumn::Kind), "File");
    EXPECT_EQ(text(child(root(), "small.txt"), BrowserColumn::Size), "10 bytes");
    EXPECT_EQ(text(child(root(), "small.txt"), BrowserColumn::Modified), "1990-01-01 00:00");
    EXPECT_EQ(text(child(root(), "empty.txt"), BrowserColumn::Size), "0 bytes");
    EXPECT_EQ(text(child(root(), "huge.bin"), BrowserColumn::Size), "5.0 GiB");
    EXPECT_EQ(text(child(root(), "alpha"), BrowserColumn::Size), "");
    // The cell shows replacement characters, but the row keeps the name's original bytes; the
    // shown text could not be used to find the file again.
    EXPECT_EQ(FileBrowser::rowOf(child(root(), kBadShown))->path, tree_.path(kBadName));
}

TEST_F(FileBrowserTest, AFolderIsReadWhenFirstExpanded) {
    KivItem* alpha = child(root(), "alpha");
    ASSERT_EQ(KivCountChildren(alpha), 1);  // the expander's placeholder
    EXPECT_EQ(FileBrowser::rowOf(KivGetChild(alpha, 0)), nullptr);
    EXPECT_FALSE(FileBrowser::rowOf(alpha)->read);
    clickExpander(alpha);
    EXPECT_TRUE(KivIsExpanded(alpha));
    EXPECT_TRUE(FileBrowser::rowOf(alpha)->read);
    // The list must be exactly beta, which also proves that the placeholder was removed when the
    // real entries came.
    EXPECT_EQ(names(alpha), std::vector<std::string>{"beta"});
    KivItem* beta = child(alpha, "beta");
    EXPECT_FALSE(FileBrowser::rowOf(beta)->read);
    clickExpander(beta);
    EXPECT_EQ(names(beta), (std::vector<std::string>{"a.txt", "b.txt"}));
    // Collapsing and expanding again reads nothing twice.
    clickExpander(alpha);
    clickExpander(alpha);
    // A second reading that added its rows to the old ones would show beta twice.
    EXPECT_EQ(names(alpha), std::vector<std::string>{"beta"});
}

TEST_F(FileBrowserTest, AnUnreadableFolderIsLockedWithoutChildrenOrMessages) {
    KivItem* locked = child(root(), "locked");
    KivItem* alpha = child(root(), "alpha");
    // The lock is already there after the root was read; nobody has to try to expand the folder
    // first.
    EXPECT_EQ(locked->locked, 1);
    EXPECT_EQ(alpha->locked, 0);
    EXPECT_EQ(KivCountChildren(locked), 0);
    EXPECT_EQ(text(locked, BrowserColumn::Kind), "Folder, unreadable");
    // The locked look: a white veil over the row, so that its name and icon are drawn pale.
    EXPECT_GE(darkestIn(locked), 110u);
    // The two limits leave a gap from 60 to 109, so a veiled row and a normal one cannot both pass
    // with nearly the same look.
    EXPECT_LT(darkestIn(alpha), 60u);
    // Expanding everything comes upon the locked folder too, and must pass it without adding a
    // child or showing a message.
    browser_->expandAll();
    EXPECT_EQ(KivCountChildren(locked), 0);
    EXPECT_TRUE(driver_.messageBoxes().empty());
}

TEST_F(FileBrowserTest, LinksAreShownNotFollowed) {
    for (const char* name : {"loop", "loop-back", "up"}) {
        KivItem* link = child(root(), name);
        EXPECT_EQ(text(link, BrowserColumn::Kind), "Link") << name;
        EXPECT_EQ(KivCountChildren(link), 0) << name;
    }
    // Everything, once: the nine entries, beta, and beta's two files.
    browser_->expandAll();
    // The root itself is not counted, nor is locked/inside.txt, which cannot be read. A
    // placeholder left in alpha or beta, or a followed link, would raise the number.
    EXPECT_EQ(KivCountItems(control()), 12);
    EXPECT_TRUE(KivIsExpanded(child(child(root(), "alpha"), "beta")));
}

// The button in the application's own loop, as kivfiles runs it.
TEST_F(FileBrowserTest, TheExpandAllButtonExpandsEverything) {
    driver_.moveTo(browser_->expandButton(), 20, 10);
    driver_.click();
    // Runs until no event is left. Each slice of the work sends an event from the button, so the
    // loop keeps going until the tree is done; handleEvent returns false only for a close request,
    // which must not occur here.
    for (intptr_t event = tk::WindowEvent(); event != tk::EventNone; event = tk::WindowEvent())
        ASSERT_TRUE(browser_->handleEvent(event));
    EXPECT_EQ(KivCountItems(control()), 12);
    EXPECT_TRUE(KivIsExpanded(child(root(), "alpha")));
}

// "Expand all" in slices of one folder: between slices the loop shows the rows read so far,
// under a busy cursor and with the button pressed; at the end both come back.
TEST_F(FileBrowserTest, ExpandAllShowsTheRowsAsTheyComeUnderABusyCursor) {
    browser_->setExpandSlice(1);
    // The colour of the button at rest, taken before the click, is what the pressed and the
    // restored look are compared with.
    const tk::Colour face = driver_.pixel(browser_->expandButton(), 5, 5);
    driver_.moveTo(browser_->expandButton(), 20, 10);
    driver_.click();
    KivItem* alpha = child(root(), "alpha");
    KivItem* beta = nullptr;
    int rounds = 0;
    bool sawAlphaBeforeBeta = false;
    for (intptr_t event = tk::WindowEvent(); event != tk::EventNone; event = tk::WindowEvent()) {
        ASSERT_TRUE(browser_->handleEvent(event));
        // The checks below hold only while work is going on. Once the job has ended, the cursor
        // and the button are back to normal, which is checked after the loop.
        if (!browser_->expanding()) continue;
        ++rounds;
        EXPECT_EQ(driver_.shownCursor(), tk::CursorBusy);
        EXPECT_NE(driver_.pixel(browser_->expandButton(), 5, 5), face) << "pressed while working";
        // An expanded alpha must already have its real entries: were the placeholder still there,
        // child() would find no beta and report a failure.
        if (KivIsExpanded(alpha) && KivCountChildren(alpha) > 0) {
            beta = child(alpha, "beta");
            // The first slice's rows are laid out and drawn before the next slice runs.
            KivRect r;
            KivGetCellRect(beta, FileBrowser::cellOf(BrowserColumn::Name), &r, KivRectCanvas);
            // Remembers that at some moment beta had a place on the canvas, with a height above
            // zero, while still closed. That can only be seen if the rows are laid out between
            // alpha's slice and beta's.
            if (!KivIsExpanded(beta) && r.bottom > r.top) sawAlphaBeforeBeta = true;
        }
    }
    // With one folder to a slice, alpha and beta cannot be read in the same one.
    EXPECT_GE(rounds, 2) << "the work came in slices";
    EXPECT_TRUE(sawAlphaBeforeBeta);
    EXPECT_EQ(KivCountItems(control()), 12);
    // Stops the test here if beta never appeared, because the next line uses the pointer.
    ASSERT_NE(beta, nullptr);
    EXPECT_TRUE(KivIsExpanded(beta));
    EXPECT_EQ(driver_.shownCursor(), tk::CursorArrow);
    EXPECT_EQ(driver_.pixel(browser_->expandButton(), 5, 5), face);
}

// The button looks pressed while it is held on it, and fires only when released on it.
TEST_F(FileBrowserTest, TheButtonLooksPressedWhileHeldOnIt) {
    const tk::Gadget button = browser_->expandButton();
    const tk::Colour face = driver_.pixel(button, 5, 5);
    driver_.moveTo(button, 20, 10);
    // Only presses; the release comes further down. The events are handled after each step, so
    // that the button is redrawn before its pixel is read.
    driver_.press();
    for (intptr_t event = tk::WindowEvent(); event != tk::EventNone; event = tk::WindowEvent())
        browser_->handleEvent(event);
    EXPECT_NE(driver_.pixel(button, 5, 5), face) << "pressed";
    // The mouse button stays down while the pointer leaves, which must be enough to bring back the
    // resting look.
    driver_.moveTo(canvas(), 100, 100);
    for (intptr_t event = tk::WindowEvent(); event != tk::EventNone; event = tk::WindowEvent())
        browser_->handleEvent(event);
    EXPECT_EQ(driver_.pixel(button, 5, 5), face) << "off the button";
    driver_.release();
    for (intptr_t event = tk::WindowEvent(); event != tk::EventNone; event = tk::WindowEvent())
        browser_->handleEvent(event);
    EXPECT_EQ(driver_.pixel(button, 5, 5), face);
    EXPECT_FALSE(KivIsExpanded(child(root(), "alpha"))) << "released elsewhere: no expanding";
}

// As in file managers, a double click on a folder opens it, and another closes it.
TEST_F(FileBrowserTest, ADoubleClickOnAFolderOpensAndClosesIt) {
    KivItem* alpha = child(root(), "alpha");
    doubleClick(alpha);
    ASSERT_TRUE(KivIsExpanded(alpha));
    EXPECT_EQ(names(alpha), std::vector<std::string>{"beta"});
    KivItem* after = child(root(), kBadShown);
    const KivRect below = nameCell(after);
    EXPECT_GT(below.top, nameCell(alpha).bottom) << "beta's row lies between";
    // Time passes between the two double clicks, so that the second pair of clicks is not counted
    // together with the first.
    driver_.advance(1000);
    doubleClick(alpha);
    EXPECT_FALSE(KivIsExpanded(alpha));
    EXPECT_TRUE(KivIsExpanded(root()) || KivCountChildren(root()) > 0);
    // Rows adjoin without a gap, so the next row's top equals alpha's bottom exactly once beta's
    // row is gone.
    EXPECT_EQ(nameCell(child(root(), kBadShown)).top, nameCell(alpha).bottom)
        << "closed: the next row follows at once";
    EXPECT_TRUE(driver_.messageBoxes().empty());
}

TEST_F(FileBrowserTest, ADoubleClickOnAFileShowsItsPath) {
    // Answers OK in the user's place; the driver still records each box, which the checks below
    // read.
    driver_.onMessageBox([](const tk::testing::MessageBoxRequest&) { return tk::AnswerOk; });
    // A folder is opened by the double click and must show no box, so the single box counted later
    // belongs to the file.
    doubleClick(child(root(), "alpha"));
    EXPECT_TRUE(driver_.messageBoxes().empty());
    doubleClick(child(root(), kBadShown));
    ASSERT_EQ(driver_.messageBoxes().size(), 1u);
    // The message uses the readable form of the name, unlike the path kept in the row, which has
    // the original bytes.
    EXPECT_EQ(driver_.messageBoxes()[0].text, tree_.root() + "/" + kBadShown);
}

struct SortCase {
    const char* name;
    BrowserColumn column;
    // One click on a column that is not the current one sorts it ascending, a second one
    // descending.
    int clicks;
    // The expected order of these rows (rows with equal values are left out).
    std::vector<std::string> order;
};

class FileBrowserSort : public FileBrowserTest, public ::testing::WithParamInterface<SortCase> {
  public:
    // Keeps the names of the first list that also occur in the second, in the order of the first.
    // Comparing the result with the second list therefore checks relative order only, yet a
    // missing row still fails, as the result is then shorter.
    static std::vector<std::string> among(const std::vector<std::string>& all,
                                          const std::vector<std::string>& wanted) {
        std::vector<std::string> kept;
        for (const std::string& name : all) {
            for (const std::string& w : wanted) {
                if (name == w) kept.push_back(name);
            }
        }
        return kept;
    }
};

TEST_P(FileBrowserSort, HeaderClicksSortByValue) {
    const SortCase& c = GetParam();
    for (int i = 0; i < c.clicks; ++i)
        clickHeader(c.column);
    EXPECT_EQ(among(names(root()), c.order), c.order);
}

// Oldest first, from 1990 to 2024. The last two are 45 seconds apart and both show "2024-01-01
// 00:00"; by name empty.txt would come first, so this order needs the seconds.
const std::vector<std::string> kByDate = {
    "small.txt", kBadShown, "up", "loop", "loop-back", "locked", "alpha", "huge.bin", "empty.txt"};
// Objects at this level are initialised in the order they are defined in the file, so kByDate is
// already filled when it is copied here backwards.
const std::vector<std::string> kByDateReversed(kByDate.rbegin(), kByDate.rend());

// Size tells values from text: as text, "10 bytes" would come before "4 bytes". Kind goes by its
// text, "File", "Folder", "Folder, unreadable", "Link", with one row for each, because rows of the
// same kind have no order among themselves that the test could demand.
INSTANTIATE_TEST_SUITE_P(
    Columns, FileBrowserSort,
    ::testing::Values(
        // The view starts sorted by name, so the first click on Name reverses it.
        SortCase{"NameReversed", BrowserColumn::Name, 1,
                 std::vector<std::string>(kNameOrder.rbegin(), kNameOrder.rend())},
        SortCase{"NameAgain", BrowserColumn::Name, 2, kNameOrder},
        SortCase{"Size", BrowserColumn::Size, 1, {"empty.txt", kBadShown, "small.txt", "huge.bin"}},
        SortCase{"SizeReversed",
                 BrowserColumn::Size,
                 2,
                 {"huge.bin", "small.txt", kBadShown, "empty.txt"}},
        SortCase{"Modified", BrowserColumn::Modified, 1, kByDate},
        SortCase{"ModifiedReversed", BrowserColumn::Modified, 2, kByDateReversed},
        SortCase{"Kind", BrowserColumn::Kind, 1, {"small.txt", "alpha", "locked", "loop"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileBrowserTest, FoldersReadLaterFollowTheCurrentOrder) {
    // Sorts while alpha and beta are still unread, so their rows must be put in order as they
    // arrive. In beta, b.txt has 3 bytes and a.txt 30, the reverse of their name order.
    clickHeader(BrowserColumn::Size);
    browser_->expandAll();
    EXPECT_EQ(names(child(child(root(), "alpha"), "beta")),
              (std::vector<std::string>{"b.txt", "a.txt"}));
    // The upward triangle marks the ascending sort column; the column sorted before must lose its
    // mark.
    EXPECT_EQ(browser_->column(BrowserColumn::Size)->title, "Size \u25B2");
    EXPECT_EQ(browser_->column(BrowserColumn::Name)->title, "Name");
}

}  // namespace
