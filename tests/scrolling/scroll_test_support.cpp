/*
 * Builds the fixture that the scroll tests run on. SetUp starts the headless toolkit and opens the
 * window before it builds the flat skin and the driver, because the skin's images are created
 * through the toolkit. makeBar and makeArea then create widgets with that skin unless the caller
 * passes another, and makeArea also wires the area to the caller's probe. Tests read a canvas back
 * through CanvasPixel or CanvasPixels and compare it with the colour the skin recorded for an
 * image.
 */
#include "tests/scrolling/scroll_test_support.h"

#include "scrolling/internal/scroll_grip.h"
#include "toolkit/app.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace scrolltest {

namespace {

// One skin image to generate. The pointer to member lets a single loop fill every image field of
// the skin.
struct Piece {
    tk::Image ScrollBarSkin::*field;
    int width, height;
};

// The position in this table decides a piece's colour, so inserting or reordering rows recolours
// the pieces after them.
const Piece kPieces[] = {
    {&ScrollBarSkin::topCapNormal, 16, 3},
    {&ScrollBarSkin::topCapHover, 16, 3},
    {&ScrollBarSkin::topCapPressed, 16, 3},
    {&ScrollBarSkin::verticalMiddleNormal, 16, 1},
    {&ScrollBarSkin::verticalMiddleHover, 16, 1},
    {&ScrollBarSkin::verticalMiddlePressed, 16, 1},
    {&ScrollBarSkin::bottomCapNormal, 16, 3},
    {&ScrollBarSkin::bottomCapHover, 16, 3},
    {&ScrollBarSkin::bottomCapPressed, 16, 3},
    {&ScrollBarSkin::leftCapNormal, 3, 16},
    {&ScrollBarSkin::leftCapHover, 3, 16},
    {&ScrollBarSkin::leftCapPressed, 3, 16},
    {&ScrollBarSkin::horizontalMiddleNormal, 1, 16},
    {&ScrollBarSkin::horizontalMiddleHover, 1, 16},
    {&ScrollBarSkin::horizontalMiddlePressed, 1, 16},
    {&ScrollBarSkin::rightCapNormal, 3, 16},
    {&ScrollBarSkin::rightCapHover, 3, 16},
    {&ScrollBarSkin::rightCapPressed, 3, 16},
    {&ScrollBarSkin::buttonNormal, 16, 16},
    {&ScrollBarSkin::buttonPressed, 16, 16},
    {&ScrollBarSkin::buttonHover, 16, 16},
    {&ScrollBarSkin::verticalGrip, 8, 8},
    {&ScrollBarSkin::horizontalGrip, 8, 8},
    {&ScrollBarSkin::leftArrow, 9, 9},
    {&ScrollBarSkin::leftArrowLight, 9, 9},
    {&ScrollBarSkin::rightArrow, 9, 9},
    {&ScrollBarSkin::rightArrowLight, 9, 9},
    {&ScrollBarSkin::upArrow, 9, 9},
    {&ScrollBarSkin::upArrowLight, 9, 9},
    {&ScrollBarSkin::downArrow, 9, 9},
    {&ScrollBarSkin::downArrowLight, 9, 9},
    {&ScrollBarSkin::cornerIconVertical, 16, 16},
    {&ScrollBarSkin::cornerIconHorizontal, 16, 16},
    {&ScrollBarSkin::cornerIconBoth, 16, 16},
};

tk::Image FlatImage(int width, int height, tk::Colour colour) {
    const tk::Image image = tk::CreateImage(width, height);
    tk::Painter painter(tk::ImageOutput(image));
    painter.box(0, 0, width, height, colour);
    return image;
}

// Casts the user data without a check, so the area must already carry an AreaProbe when this runs.
void CountScroll(intptr_t area) {
    auto* probe = static_cast<AreaProbe*>(ScrollAreaGetUserData(area));
    ++probe->scrolls;
}

}  // namespace

FlatSkin::FlatSkin(intptr_t margin) {
    unsigned index = 0;
    // The 34 rows run from (30, 220, 60) to (228, 55, 192). Red grows by 6 per row, which keeps
    // the colours distinct; a table of more than 38 rows would push it past 255.
    for (const Piece& piece : kPieces) {
        // Distinct, opaque and far from white, black and the two fill colours.
        const tk::Colour colour = tk::Rgba(30 + 6 * index, 220 - 5 * index, 60 + 4 * index, 255);
        skin.*piece.field = FlatImage(piece.width, piece.height, colour);
        // Keyed by image handle, so a test can ask for the colour of whichever image it expects to
        // see drawn.
        colours[skin.*piece.field] = colour;
        ++index;
    }
    skin.faceColour = tk::Rgb(250, 240, 10);  // as system colours come: alpha 0
    skin.frameColour = tk::Rgb(10, 10, 250);
    skin.thumbTileSize = 16;
    skin.capSize = 3;
    skin.buttonTileSize = 16;
    skin.gripSize = 8;
    skin.glyphSize = 9;
    skin.cornerIconSize = 16;
    // The one size taken from the system; tests with worked numbers count on it being 2.
    skin.edge = GetSystemMetrics(SM_CXEDGE);
    skin.margin = margin;
    skin.thickness = 20;
}

// Returns a copy, so later drawing does not change it; a canvas without a surface gives an empty
// vector.
std::vector<tk::Colour> CanvasPixels(tk::Gadget canvas) {
    const tk::Output output = tk::CanvasOutput(canvas);
    return output.surface ? output.surface->pixels : std::vector<tk::Colour>{};
}

tk::Colour CanvasPixel(tk::Gadget canvas, int x, int y) {
    tk::Painter painter(tk::CanvasOutput(canvas));
    return painter.point(x, y);
}

void ScrollTest::SetUp() {
    ASSERT_TRUE(tk::Init(tk::BackendKind::Headless));
    // The shared records outlive a test; every test starts with nothing held.
    scrollBarShared = {};
    scrollGripShared = {};
    scrollBarMarkFont = 0;
    window_ = tk::OpenWindow(tk::Any, 0, 0, 640, 480, "scroll widgets", 0);
    ASSERT_NE(window_, 0);
    flat_ = std::make_unique<FlatSkin>(0);
    driver_ = std::make_unique<tk::testing::Driver>();
}

void ScrollTest::TearDown() {
    driver_.reset();
    // Init may have failed in SetUp, and TearDown still runs then.
    if (tk::IsRunning()) tk::Shutdown();
}

tk::Gadget ScrollTest::makeBar(int x, int y, int width, int height, intptr_t total, intptr_t step,
                               ScrollBarSkin* skin) {
    return ScrollBarCreate(-1, x, y, width, height, total, step, skin ? skin : &flat_->skin);
}

TestArea ScrollTest::makeArea(int width, int height, intptr_t contentWidth, intptr_t contentHeight,
                              intptr_t flags, AreaProbe& probe, ScrollBarSkin* skin) {
    TestArea made;
    made.area = ScrollAreaCreate(-1, 20, 20, width, height, contentWidth, contentHeight, 10,
                                 skin ? skin : &flat_->skin, flags);
    if (flags & ScrollAreaExternalChild) {
        // The 50 x 40 size is only a start: tests take the child's size after layout as the view.
        made.child = tk::CanvasGadget(tk::Any, 0, 0, 50, 40);
    }
    tk::CloseGadgetList();
    made.record = ScrollAreaFromHandle(made.area);
    // Set before the child is installed, so that CountScroll finds the probe from its first call.
    // The area writes through the bound addresses later too, so the probe must outlive its
    // scrolling.
    ScrollAreaSetUserData(made.area, &probe);
    ScrollAreaBindOffsets(made.area, &probe.x, &probe.y);
    if (made.child != -1) ScrollAreaSetChild(made.area, made.child, &CountScroll);
    driver_->pump();
    return made;
}

}  // namespace scrolltest
