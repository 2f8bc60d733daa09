// Data no ordinary caller gives, which the control must still take in its stride: texts that are
// not UTF-8, a megabyte of text in one cell, a hundred thousand columns, and a chain of a million
// nested rows through the operations the other deep-tree tests leave out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/kiv.h"
#include "control/model/kiv_internal.h"
#include "scrolling/scroll_area.h"
#include "tests/control/render_fixture.h"
#include "toolkit/gadgets.h"

namespace {

using rendertest::KivRenderTest;
using rendertest::Px;

// Under the sanitizers every step is many times slower; the big cases shrink there so that they
// stay within the suite's time limit, and still go through every path.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr intptr_t kColumnCount = kSanitized ? 100000 : 100000;
constexpr intptr_t kChainDepth = kSanitized ? 1000000 : 1000000;

class KivHostileDataTest : public KivRenderTest {
  public:
    void SetUp() override {
        KivRenderTest::SetUp();
        make(KivFlagRowSelect | KivFlagEditable | KivFlagRowDragDrop, sheetSkin_);
    }

    static KivHostileDataTest* Of(intptr_t handle) {
        return static_cast<KivHostileDataTest*>(
            reinterpret_cast<KivInteractionTest*>(KivGetItemData(KivGetRoot(handle))));
    }
    // Keeps what the field held, and records the call.
    static std::string KeepNewText(intptr_t handle, KivItem*, intptr_t, const std::string& oldText,
                                   const std::string& newText, intptr_t) {
        KivHostileDataTest* test = Of(handle);
        test->oldTexts_.push_back(oldText);
        test->newTexts_.push_back(newText);
        return newText;
    }

    void editWithKeys(KivItem* row, intptr_t columnIndex, const std::vector<int>& keys,
                      const std::string& typed) {
        moveTo(cellMiddleX(row, columnIndex), cellMiddleY(row));
        driver_.doubleClick();
        driver_.pump();
        ASSERT_NE(control_->editGadget, -1);
        for (const int vk : keys)
            driver_.key(vk);
        driver_.type(typed);
        driver_.key(VK_RETURN);
        driver_.pump();
        ASSERT_EQ(control_->editGadget, -1);
    }

    // The canvas pixels of a rectangle, row by row.
    std::vector<tk::Colour> pixels(int x, int y, int w, int h) const {
        std::vector<tk::Colour> out;
        for (int j = y; j < y + h; ++j) {
            for (int i = x; i < x + w; ++i)
                out.push_back(at(i, j));
        }
        return out;
    }

    std::vector<std::string> oldTexts_;
    std::vector<std::string> newTexts_;
};

// ---- texts that are not UTF-8 ----

struct IllFormedCase {
    const char* name;
    std::string text;
    std::string replaced;  // one replacement character per ill-formed part
    std::string lastPart;  // the text's last ill-formed part
};

class KivIllFormedText : public KivHostileDataTest,
                         public ::testing::WithParamInterface<IllFormedCase> {};

// Two equal columns: the ill-formed text in the first row and the first header, its replacement
// in the second row and the second header; each pair must look the same.
TEST_P(KivIllFormedText, CellsAndHeadersShowReplacementCharacters) {
    const IllFormedCase& c = GetParam();
    sizeCanvas(400, 200);
    KivColumn* left = KivAddColumn(handle_, c.text, 50, 0, 20);
    KivColumn* right = KivAddColumn(handle_, c.replaced, 50, 0, 20);
    KivItem* bad = add(c.text + "\t" + c.text);
    KivItem* good = add(c.replaced + "\t" + c.replaced);
    draw();
    const int w = Px(left->x2 - left->x1);
    ASSERT_EQ(w, Px(right->x2 - right->x1));
    const int rowH = Px(bad->bottom - bad->top);
    const auto cellArea = [&](KivItem* row) {
        return pixels(Px(left->x1), Px(row->top), Px(right->x2 - left->x1), rowH);
    };
    EXPECT_EQ(cellArea(bad), cellArea(good));
    const int headerH = Px(left->y2 - left->y1);
    EXPECT_EQ(pixels(Px(left->x1) + 1, 0, w - 2, headerH),
              pixels(Px(right->x1) + 1, 0, w - 2, headerH));
    KivSetCellText(good, 0, "");
    KivSetCellText(good, 1, "");
    EXPECT_NE(cellArea(bad), cellArea(good)) << "the texts are drawn";
}

// The field holds the cell's bytes; each ill-formed part is one character for the caret, and
// ill-formed typing arrives as replacement characters.
TEST_P(KivIllFormedText, TheEditFieldEditsThemOnePartAtATime) {
    const IllFormedCase& c = GetParam();
    addColumns({100}, {KivColumnEditable});
    KivSetEditCallback(handle_, &KeepNewText);
    KivItem* row = add("<" + c.text + ">");
    draw();
    editWithKeys(row, 0, {VK_END, VK_LEFT, VK_BACK}, "\xFF");
    ASSERT_EQ(newTexts_.size(), 1u);
    EXPECT_EQ(oldTexts_[0], "<" + c.text + ">");
    // The last ill-formed part before ">" went, and a replacement character took its place.
    const std::string kept = c.text.substr(0, c.text.size() - c.lastPart.size());
    EXPECT_EQ(newTexts_[0], "<" + kept + "\xEF\xBF\xBD>");
    EXPECT_EQ(KivGetCellText(row, 0), newTexts_[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KivIllFormedText,
    ::testing::Values(
        IllFormedCase{"StrayContinuation", "\x80", "\xEF\xBF\xBD", "\x80"},
        IllFormedCase{"TruncatedSequence", "ab\xE2\x82", "ab\xEF\xBF\xBD", "\xE2\x82"},
        IllFormedCase{"Overlong", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xAF"},
        IllFormedCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\x80"},
        IllFormedCase{"NeverInUtf8", "x\xFE\xFF", "x\xEF\xBF\xBD\xEF\xBF\xBD", "\xFF"}),
    kivtest::CaseName());

// ---- a megabyte in one cell ----

std::string Megabyte(char last) {
    std::string text;
    text.reserve(1 << 20);
    while (text.size() < (1u << 20))
        text += "Kiv \xE2\x82\xAC text ";
    text.resize(1 << 20);
    text.back() = last;
    return text;
}

TEST_F(KivHostileDataTest, AMegabyteCellIsAddedDrawnSortedAndEdited) {
    addColumns({50, 50}, {KivColumnEditable, 0});
    KivSetEditCallback(handle_, &KeepNewText);
    KivItem* c = KivAddItem(handle_, -1, Megabyte('c') + "\tafter", nullptr, 1);
    KivItem* a = KivAddItem(handle_, -1, Megabyte('a'), nullptr, 1);
    KivItem* b = KivAddItem(handle_, -1, Megabyte('b'), nullptr, 1);
    EXPECT_EQ(KivGetCellText(c, 1), "after");
    EXPECT_FALSE(
        inkBox(Px(a->cells[0].x1), Px(a->top), Px(a->cells[0].x2) - 1, Px(a->bottom) - 1, back())
            .empty());

    KivSortChildren(root(), 0, 0, 0);
    EXPECT_EQ(KivGetChild(root(), 0), a);
    EXPECT_EQ(KivGetChild(root(), 1), b);
    EXPECT_EQ(KivGetChild(root(), 2), c);
    draw();

    editWithKeys(b, 0, {VK_END, VK_BACK}, "!");
    ASSERT_EQ(newTexts_.size(), 1u);
    EXPECT_EQ(oldTexts_[0], Megabyte('b'));
    std::string expected = Megabyte('b');
    expected.back() = '!';
    EXPECT_EQ(KivGetCellText(b, 0), expected);
}

// ---- a hundred thousand columns ----

TEST_F(KivHostileDataTest, AHundredThousandColumnsAreLaidOutDrawnAndRearranged) {
    // Two columns wide enough to show their text, then narrow ones far past the canvas.
    std::vector<KivColumn*> columns;
    for (intptr_t i = 0; i < kColumnCount; ++i) {
        const intptr_t percent = i < 2 ? 30 : 1;
        columns.push_back(KivAddColumn(handle_, "Column " + std::to_string(i), percent, 0, 20));
    }
    std::vector<KivItem*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(KivAddItem(handle_, -1, "a\tb\tc", nullptr, 0));
    KivItem* late = rows.back();
    draw();

    const auto expectSideBySide = [&]() {
        float x = control_->canvasX;
        intptr_t position = 0;
        for (const KivColumn& column : control_->columns) {
            if (!column.visible) continue;
            ASSERT_EQ(column.x1, x) << "position " << position;
            x = column.x2;
            ++position;
        }
        EXPECT_NEAR(x, control_->layoutWidth, 1.0f) << "the last column ends at the layout width";
    };
    expectSideBySide();
    EXPECT_EQ(columns.back()->index, kColumnCount - 1);
    EXPECT_EQ(late->cells.size(), static_cast<size_t>(kColumnCount) + 1);
    const KivCell& second = late->cells[1];
    EXPECT_FALSE(
        inkBox(Px(second.x1), Px(second.y1), Px(second.x2) - 1, Px(second.y2) - 1, back()).empty())
        << "the second cell's text";

    KivDeleteColumn(columns[kColumnCount / 2]);
    columns.erase(columns.begin() + kColumnCount / 2);
    EXPECT_EQ(control_->columns.size(), kColumnCount - 1);
    expectSideBySide();

    KivSwapColumns(columns[0], columns.back());
    EXPECT_EQ(KivGetColumn(handle_, 0), columns.back());
    EXPECT_EQ(KivGetColumnIndex(columns[0]), kColumnCount - 2);
    KivSetColumnVisible(columns[1], 0);
    expectSideBySide();
    EXPECT_EQ(columns[2]->x1, columns.back()->x2);
    // The cells stay with their columns: the first row's text "a" now lies at the far end.
    EXPECT_EQ(KivGetCellText(rows[0], columns[0]->index), "a");
}

// ---- a chain of a million rows ----

class KivDeepChainTest : public KivHostileDataTest {
  public:
    void SetUp() override {
        KivHostileDataTest::SetUp();
        addColumns({100}, {KivColumnTree});
        other_ = add("other");
        for (intptr_t i = 0; i < kChainDepth; ++i) {
            deepest_ = KivAddItem(handle_, -1, "row", deepest_, 0);
            if (!top_) top_ = deepest_;
        }
        KivExpandItem(deepest_, 1);
        draw();
    }
    KivItem* other_ = nullptr;
    KivItem* top_ = nullptr;
    KivItem* deepest_ = nullptr;
};

TEST_F(KivDeepChainTest, MovesWalkTheWholeChain) {
    // Into its own deepest row: refused after the whole chain was searched.
    KivMoveItem(top_, deepest_, KivMoveInto);
    EXPECT_EQ(top_->parent, root());
    EXPECT_EQ(deepest_->children.size(), 0);

    KivMoveItem(top_, other_, KivMoveBefore);
    EXPECT_EQ(KivGetChild(root(), 0), top_);
    KivMoveItem(deepest_, other_, KivMoveInto);
    EXPECT_EQ(deepest_->parent, other_);
    KivMoveItem(other_, top_, KivMoveInto);
    EXPECT_EQ(other_->parent, top_);
    draw();
    EXPECT_EQ(KivCountItems(handle_), kChainDepth + 1);
    EXPECT_EQ(other_->level, 1);
}

TEST_F(KivDeepChainTest, TheDeepestRowIsDraggedAndDroppedOntoTheTop) {
    ScrollAreaSetAttribute(handle_, ScrollAreaY,
                           ScrollAreaGetAttribute(handle_, ScrollAreaContentHeight), 1);
    draw();
    driver_.pump();
    ASSERT_GT(deepest_->top, 0.0f);
    ASSERT_LT(cellMiddleY(deepest_), canvasHeight());
    KivItem* oldParent = deepest_->parent;
    // The deep rows' cells start far right of the canvas, but a row is hit across its column.
    // A pixel down starts the drag; at the top edge the view scrolls up by itself, pass by pass.
    moveTo(100, cellMiddleY(deepest_));
    driver_.press();
    driver_.pump();
    moveTo(100, cellMiddleY(deepest_) + 1);
    ASSERT_EQ(control_->draggedItem, deepest_);
    const intptr_t bottom = KivGetOffsetY(handle_);
    for (int i = 0; i < 5; ++i)
        moveTo(100, static_cast<float>(30 + i % 2));
    EXPECT_GT(KivGetOffsetY(handle_), bottom);
    ASSERT_EQ(control_->draggedItem, deepest_);
    ScrollAreaSetAttribute(handle_, ScrollAreaY, 0, 1);
    draw();
    moveTo(100, cellMiddleY(other_));
    driver_.release();
    driver_.pump();
    EXPECT_EQ(deepest_->parent, other_);
    EXPECT_EQ(oldParent->children.size(), 0);
    EXPECT_EQ(control_->draggedItem, nullptr);
}

TEST_F(KivDeepChainTest, ScrollingToTheMiddleAndDeletingEverything) {
    KivItem* middle = deepest_;
    for (intptr_t i = 0; i < kChainDepth / 2; ++i)
        middle = middle->parent;
    KivScrollToItem(handle_, middle);
    EXPECT_EQ(Px(middle->top), 24);
    EXPECT_EQ(KivGetItemLevel(middle), kChainDepth - 1 - kChainDepth / 2);
    KivDeleteItem(root());
    EXPECT_EQ(KivCountItems(handle_), 0);
    EXPECT_EQ(root()->children.size(), 0);
    draw();
}

}  // namespace
