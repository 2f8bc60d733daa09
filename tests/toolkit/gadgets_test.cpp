// Numbered child controls: numbers, child lists, canvas surfaces, repaint scheduling.
#include <set>

#include "core_support.h"
#include "toolkit/surface.h"

namespace core_test {
namespace {

using Gadgets = CoreTest;

// Checks numbered controls and windows through the native handles behind them: their numbers,
// their parents, their drawing surfaces and the messages they receive. New controls go into the
// current gadget list, so the tests open, close or replace that list and then ask a fresh canvas
// for its parent. The repaint tests share a container with two overlapping canvases and work in
// steps: change something, pump, then read from the message log which windows were painted, and in
// which order. Reading empties the log, so each step has to be read before the next one begins.
TEST_F(Gadgets, ChosenNumbersAreFreshAndNeverReused) {
    std::set<tk::Gadget> seen;
    for (int i = 0; i < 5; ++i) {
        const tk::Gadget g = Canvas(0, 0, 5, 5);
        ASSERT_NE(g, 0);
        EXPECT_GT(g, 1000000);  // far from the small numbers applications choose
        // The set keeps numbers of controls already freed, so a reused one makes the insert fail.
        EXPECT_TRUE(seen.insert(g).second);
        // The number doubles as the control id of the child window, and the lookup works in both
        // directions.
        EXPECT_EQ(GetDlgCtrlID(tk::GadgetID(g)), g);
        EXPECT_EQ(tk::GadgetFromWindow(tk::GadgetID(g)), g);
        tk::FreeGadget(g);
    }
    // Containers draw on the same supply of numbers as canvases.
    EXPECT_FALSE(seen.contains(Container(0, 0, 5, 5)));
}

TEST_F(Gadgets, GivenNumbersAreUsedAsIsAndReplaceALiveControl) {
    EXPECT_EQ(tk::CanvasGadget(0, 0, 0, 5, 5), 0);  // 0 is a number like any other
    EXPECT_TRUE(tk::IsGadget(0));
    EXPECT_EQ(tk::CanvasGadget(7, 0, 0, 5, 5), 7);
    HWND first = tk::GadgetID(7);
    // Watched while still alive, so that its WM_DESTROY can be counted after the replacement.
    Watch(first);
    // The new control may be of another kind. The old window is destroyed and the number moves to
    // a new window.
    EXPECT_EQ(tk::ContainerGadget(7, 1, 2, 30, 40), 7);
    EXPECT_EQ(CountOf(first, WM_DESTROY), 1u);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(tk::GadgetID(7), first);
    EXPECT_EQ(tk::GadgetWidth(7), 30);
    EXPECT_EQ(GetDlgCtrlID(tk::GadgetID(7)), 7);
    // Here the 0 means refused, although a control numbered 0 exists by now. The result alone
    // cannot tell the two apart, which is why IsGadget is asked as well.
    EXPECT_EQ(tk::CanvasGadget(-5, 0, 0, 5, 5), 0);  // negative numbers other than Any
    EXPECT_FALSE(tk::IsGadget(-5));
}

TEST_F(Gadgets, ChildListStack) {
    HWND top = tk::WindowID(window);
    const tk::Gadget outer = Container(0, 0, 100, 100);
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), top);  // containers do not open

    tk::OpenGadgetList(outer);
    const tk::Gadget inner = Container(0, 0, 50, 50);
    // Lists nest: each open puts one on top, and each close returns to the one that was current
    // before it.
    tk::OpenGadgetList(inner);
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), tk::GadgetID(inner));
    tk::CloseGadgetList();
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), tk::GadgetID(outer));
    tk::CloseGadgetList();
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), top);
    tk::CloseGadgetList();  // nothing left to pop
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), top);

    // UseGadgetList replaces the current list and hands back the previous one.
    EXPECT_EQ(tk::UseGadgetList(tk::GadgetID(inner)), top);
    // A null argument leaves the list as it is, which the parent of the next canvas confirms.
    EXPECT_EQ(tk::UseGadgetList(nullptr), tk::GadgetID(inner));  // only asks
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), tk::GadgetID(inner));
    // The canvas is created first, inside `inner`, and then refused as a list. The line below gets
    // `inner` back, so the refusal changed nothing.
    EXPECT_EQ(tk::UseGadgetList(tk::GadgetID(Canvas(0, 0, 5, 5))), nullptr);  // not a list
    EXPECT_EQ(tk::UseGadgetList(top), tk::GadgetID(inner));

    // A second window becomes the list; a destroyed list receives nothing.
    const tk::WindowNumber second = tk::OpenWindow(tk::Any, 0, 0, 50, 50, "Second", 0);
    // Opening a window makes it the current list without a call to UseGadgetList.
    EXPECT_EQ(GetParent(tk::GadgetID(Canvas(0, 0, 5, 5))), tk::WindowID(second));
    tk::CloseWindow(second);
    // The list's window is gone, so creation fails with 0 and does not fall back to the first
    // window. Choosing a live list makes it work again.
    EXPECT_EQ(Canvas(0, 0, 5, 5), 0);
    tk::UseGadgetList(top);
    EXPECT_NE(Canvas(0, 0, 5, 5), 0);
}

TEST_F(Gadgets, CanvasSurfaceStartsWhiteAndKeepsPixelsAcrossResizes) {
    const tk::Gadget canvas = Canvas(0, 0, 20, 10);
    // Kept across the resizes below, to show at the end that the old surface still holds its
    // pixels.
    tk::SurfacePtr surface = tk::CanvasOutput(canvas).surface;
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->width, 20);
    ASSERT_EQ(surface->height, 10);
    EXPECT_TRUE(surface->opaque);
    for (tk::Colour c : surface->pixels)
        ASSERT_EQ(c, tk::Rgba(255, 255, 255, 255));
    const tk::Colour red = tk::Rgba(255, 0, 0, 255);
    surface->at(15, 5) = red;
    surface->at(2, 2) = red;

    tk::ResizeGadget(canvas, tk::Ignore, tk::Ignore, 30, 15);
    // A resize gives the canvas another surface, so the output has to be fetched again each time.
    tk::SurfacePtr grown = tk::CanvasOutput(canvas).surface;
    ASSERT_EQ(grown->width, 30);
    ASSERT_EQ(grown->height, 15);
    EXPECT_EQ(grown->at(15, 5), red);
    EXPECT_EQ(grown->at(2, 2), red);
    EXPECT_EQ(grown->at(25, 12), tk::Rgba(255, 255, 255, 255));

    tk::ResizeGadget(canvas, tk::Ignore, tk::Ignore, 10, 15);  // cuts (15, 5) off
    // Growing back does not restore what was cut off: (15, 5) is white again, while (2, 2) was
    // never outside and stays red.
    tk::ResizeGadget(canvas, tk::Ignore, tk::Ignore, 30, 15);
    tk::SurfacePtr back = tk::CanvasOutput(canvas).surface;
    EXPECT_EQ(back->at(15, 5), tk::Rgba(255, 255, 255, 255));
    EXPECT_EQ(back->at(2, 2), red);
    EXPECT_EQ(surface->at(15, 5), red);  // a painter holding the old surface keeps it
    EXPECT_FALSE(tk::CanvasOutput(Container(0, 0, 5, 5)).surface);
}

TEST_F(Gadgets, DataColoursFontAndText) {
    const tk::Gadget box = Container(0, 0, 10, 10);
    // A colour that was never set reads as the system's button face.
    EXPECT_EQ(tk::GetGadgetColor(box, tk::ColourKind::Back), GetSysColor(COLOR_BTNFACE));
    tk::SetGadgetColor(box, tk::ColourKind::Back, tk::Rgb(1, 2, 3));
    EXPECT_EQ(tk::GetGadgetColor(box, tk::ColourKind::Back), tk::Rgb(1, 2, 3));
    tk::SetGadgetData(box, -77);
    EXPECT_EQ(tk::GetGadgetData(box), -77);
    // The value is the window's own user data, so native code reads the same number.
    EXPECT_EQ(GetWindowLongPtrW(tk::GadgetID(box), GWLP_USERDATA), -77);
    const tk::Gadget field = tk::StringGadget(tk::Any, 0, 0, 50, 20, "start");
    EXPECT_EQ(tk::GetGadgetText(field), "start");
    tk::SetGadgetText(field, "next");
    EXPECT_EQ(tk::GetGadgetText(field), "next");
    // Font 0 stands for the default font and is read back as 0, not as the handle of that font.
    tk::SetGadgetFont(field, 0);
    EXPECT_EQ(tk::GetGadgetFont(field), 0);
    // Text set by the program must not be reported as a change, so the pump may deliver no such
    // event.
    driver.pump();
    for (const auto& e : driver.events())
        EXPECT_NE(e.type, tk::EventTypeChange);
}

// ---- repaint scheduling ----

class Repaints : public CoreTest {
  protected:
    void SetUp() override {
        // The base class goes first, because the code below uses its window.
        CoreTest::SetUp();
        box = Container(10, 10, 100, 100);
        // With the container open, both canvases become its children. It is closed again so that
        // later controls go to the window.
        tk::OpenGadgetList(box);
        lower = Canvas(0, 0, 50, 50);
        // Created later, so it lies above `lower`; the two overlap from 20 to 50 in both
        // directions.
        upper = Canvas(20, 20, 50, 50);
        tk::CloseGadgetList();
        Watch(tk::WindowID(window));
        for (tk::Gadget g : {box, lower, upper})
            Watch(g);
    }
    // The windows that got WM_ERASEBKGND since the log was cleared, in order.
    std::vector<HWND> Painted() {
        std::vector<HWND> painted;
        for (const Logged& m : Log()) {
            if (m.msg == WM_ERASEBKGND) painted.push_back(m.window);
        }
        // Drops all logged messages, not just the paints. Tests also call this for that effect
        // alone, to forget the first paint.
        Log().clear();
        return painted;
    }
    HWND H(tk::Gadget g) { return tk::GadgetID(g); }
    tk::Gadget box = 0, lower = 0, upper = 0;
};

TEST_F(Repaints, ADestroyedWindowUncoversWhatLayBelowIt) {
    driver.pump();
    Painted();
    // `lower` is repainted because part of it lay under `upper`, and the container because the
    // rest did.
    tk::FreeGadget(upper);
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box), H(lower)}));
    tk::FreeGadget(lower);
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box)}));
}

TEST_F(Repaints, NewWindowsPaintParentsFirstThenBottomSiblingFirst) {
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{tk::WindowID(window), H(box), H(lower), H(upper)}));
    driver.pump();
    EXPECT_TRUE(Painted().empty());  // the flag is cleared once painted
}

TEST_F(Repaints, ChangesThatExposeAWindowPaintItAgain) {
    driver.pump();
    Painted();
    // Growing `lower` to 60 by 60 changes nothing for `upper`, which lies above it and is not
    // repainted.
    tk::ResizeGadget(lower, tk::Ignore, tk::Ignore, 60, 60);
    driver.pump();
    // Resized, it paints; shrinking or growing, it uncovers part of its parent.
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box), H(lower)}));
    tk::ResizeGadget(upper, 30, 30, tk::Ignore, tk::Ignore);
    driver.pump();
    // A move does not repaint the moved window, but what it uncovered: its parent and the
    // sibling below it, never a sibling above.
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box), H(lower)}));
    // Moves `lower` outside the 100 by 100 container. Only the container was uncovered, so it
    // alone paints.
    tk::ResizeGadget(lower, 200, 200, tk::Ignore, tk::Ignore);
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box)}));

    // Hiding uncovers the parent window, and the hidden container and its canvases paint nothing.
    tk::HideGadget(box, true);
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{tk::WindowID(window)}));
    tk::ResizeGadget(upper, tk::Ignore, tk::Ignore, 10, 10);  // hidden: waits until shown
    driver.pump();
    EXPECT_TRUE(Painted().empty());
    tk::HideGadget(box, false);
    driver.pump();
    // Showing the container paints it with both canvases, parent first. `upper`, resized while
    // hidden, appears once and not twice.
    EXPECT_EQ(Painted(), (std::vector<HWND>{H(box), H(lower), H(upper)}));

    driver.resizeWindow(window, 300, 200);
    driver.pump();
    EXPECT_EQ(Painted(), (std::vector<HWND>{tk::WindowID(window), H(box), H(lower), H(upper)}));
    driver.expose(window);
    driver.pump();
    // An exposed window repaints itself and everything visible in it: the window, the container
    // and two canvases.
    EXPECT_EQ(Painted().size(), 4u);
}

TEST_F(Repaints, InteractiveResizeSizesThenEndsTheMoveEverywhere) {
    driver.pump();
    // Forgets the messages and events of the set-up, so that the counts below belong to the resize
    // alone.
    Log().clear();
    driver.clearEvents();
    driver.resizeWindow(window, 320, 240);
    driver.pump();
    EXPECT_EQ(tk::WindowWidth(window), 320);
    EXPECT_EQ(tk::WindowHeight(window), 240);
    const auto sizes = MessagesOf(tk::WindowID(window), {WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    // WM_SIZE carries the width in the low word and the height in the high word, so 320 by 240
    // arrives as 320 + 240 * 65536.
    EXPECT_EQ(GET_X_LPARAM(sizes[0].lParam), 320);
    EXPECT_EQ(GET_Y_LPARAM(sizes[0].lParam), 240);
    for (HWND h : {tk::WindowID(window), H(box), H(lower), H(upper)}) {
        // The end of the resize is told to every window in the tree and not only to the one that
        // was resized.
        EXPECT_EQ(CountOf(h, WM_EXITSIZEMOVE), 1u);
    }
    ASSERT_FALSE(driver.events().empty());
    EXPECT_EQ(driver.events()[0].event, tk::EventSizeWindow);
    EXPECT_EQ(driver.events()[0].window, window);

    // A program's own resize sends WM_SIZE and the event too, but ends no interactive move.
    Log().clear();
    driver.clearEvents();
    tk::ResizeWindow(window, tk::Ignore, tk::Ignore, 200, tk::Ignore);
    driver.pump();
    EXPECT_EQ(CountOf(tk::WindowID(window), WM_SIZE), 1u);
    EXPECT_EQ(CountOf(tk::WindowID(window), WM_EXITSIZEMOVE), 0u);
    ASSERT_EQ(driver.events().size(), 1u);
    EXPECT_EQ(driver.events()[0].event, tk::EventSizeWindow);

    driver.closeButton(window);
    driver.pump();
    // The events were not cleared after the program's resize, so index 0 is still the size event
    // and the close request comes second.
    ASSERT_EQ(driver.events().size(), 2u);
    EXPECT_EQ(driver.events()[1].event, tk::EventCloseWindow);
    EXPECT_TRUE(tk::IsWindowNumber(window));  // closing is the application's decision
}

TEST_F(Gadgets, CentredWindowsSitInTheMiddleOfTheScreen) {
    const tk::WindowNumber centred =
        tk::OpenWindow(tk::Any, 0, 0, 500, 400, "Kiv Control", 0xCD0001);
    // The position 0, 0 passed above is ignored. On a screen 1920 pixels wide the window would sit
    // at (1920 - 500) / 2 = 710.
    EXPECT_EQ(tk::WindowX(centred), (GetSystemMetrics(SM_CXSCREEN) - 500) / 2);
    EXPECT_EQ(tk::WindowY(centred), (GetSystemMetrics(SM_CYSCREEN) - 400) / 2);
    EXPECT_EQ(tk::WindowWidth(centred), 500);
    EXPECT_EQ(tk::GetWindowTitle(centred), "Kiv Control");
    EXPECT_TRUE(GetWindowLongPtrW(tk::WindowID(centred), GWL_STYLE) & WS_THICKFRAME);
    // Windows accept a chosen number just as controls do and return it.
    EXPECT_EQ(tk::OpenWindow(3, 0, 0, 10, 10, "Three", 0), 3);
    EXPECT_TRUE(tk::IsWindowNumber(3));
}

}  // namespace
}  // namespace core_test
