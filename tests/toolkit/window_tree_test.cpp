// Window records: subclassing, properties, styles, z-order, destruction.
#include <string>
#include <unordered_map>
#include <vector>

#include "core_support.h"

namespace core_test {
namespace {

// ---- subclassing ----

std::vector<std::string>& Trace() {
    // Both procedures and the test share this one list, so the order of entries is the order of
    // the calls. It outlives a test, which is why the test clears it first.
    static std::vector<std::string> trace;
    return trace;
}
// A window procedure gets no context argument, so each one finds the procedure it replaced in a
// global. The test must fill these before it sends a message.
WNDPROC outerPrevious = nullptr;
WNDPROC innerPrevious = nullptr;

LRESULT InnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Trace().push_back("inner");
    return CallWindowProcW(innerPrevious, hwnd, msg, wParam, lParam);
}

LRESULT OuterProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Trace().push_back("outer");
    // The return comes after the trace entry, so a consumed message still shows "outer" but no
    // "inner".
    if (msg == WM_USER + 1) return 42;  // consumed here
    return CallWindowProcW(outerPrevious, hwnd, msg, wParam, lParam);
}

using WindowTree = CoreTest;

// SetWindowLongPtrW returns the procedure it replaces, and that return value is what links the
// chain. InnerProc goes in first and keeps the original; OuterProc goes in second and keeps
// InnerProc. A message therefore runs outer, inner, original.
TEST_F(WindowTree, SubclassChainRunsNewestFirstAndReachesTheDefault) {
    Trace().clear();
    const tk::Gadget canvas = Canvas(0, 0, 50, 50);
    HWND hwnd = tk::GadgetID(canvas);
    const LONG_PTR original = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    ASSERT_NE(original, 0);
    innerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(InnerProc)));
    outerPrevious = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OuterProc)));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(innerPrevious), original);
    EXPECT_EQ(outerPrevious, &InnerProc);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(OuterProc));

    // A message passed on reaches the canvas's default procedure, which queues an event.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(Trace(), (std::vector<std::string>{"outer", "inner"}));
    // The default procedure only queues the event during SendMessageW; the driver's list is read
    // after the pump has handed it over.
    driver.pump();
    ASSERT_EQ(driver.events().size(), 1u);
    EXPECT_EQ(driver.events()[0].type, tk::EventTypeLeftButtonDown);
    EXPECT_EQ(driver.events()[0].gadget, canvas);
    EXPECT_EQ(driver.events()[0].window, window);

    // A consumed message goes no further and its result comes back.
    Trace().clear();
    EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 42);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"outer"}));
    // A null previous procedure gives 0 and doesn't crash.
    EXPECT_EQ(CallWindowProcW(nullptr, hwnd, WM_USER, 0, 0), 0);
}

// ---- properties ----

HANDLE propertyAtNcDestroy = -1;
// Takes the place of the canvas's procedure and passes nothing on. The variable starts at -1, a
// value the test never stores as a property, so it also shows whether WM_NCDESTROY came at all.
LRESULT ReadPropertyAtNcDestroy(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_NCDESTROY) propertyAtNcDestroy = GetPropW(hwnd, "KIV");
    return 0;
}

TEST_F(WindowTree, PropertiesLiveUntilNcDestroyAndGoWithTheWindow) {
    HWND hwnd = tk::GadgetID(Canvas(0, 0, 10, 10));
    EXPECT_EQ(GetPropW(hwnd, "KIV"), 0);
    EXPECT_TRUE(SetPropW(hwnd, "KIV", 1234));
    EXPECT_TRUE(SetPropW(hwnd, "sbProc", 99));
    EXPECT_EQ(GetPropW(hwnd, "KIV"), 1234);
    // Names are told apart whole, and setting a name again replaces its value.
    EXPECT_TRUE(SetPropW(hwnd, "KIVPROC", 5));
    // KIV is a prefix of KIVPROC, so a lookup that matched only the start of a name would mix up 5
    // and 4321 in the checks below.
    EXPECT_TRUE(SetPropW(hwnd, "KIV", 4321));
    EXPECT_EQ(GetPropW(hwnd, "KIVPROC"), 5);
    EXPECT_EQ(GetPropW(hwnd, "KIV"), 4321);
    EXPECT_EQ(RemovePropW(hwnd, "KIVPROC"), 5);
    EXPECT_TRUE(SetPropW(hwnd, "KIV", 1234));
    // Removing returns the stored value, here 99. Once the name is gone, both reading and removing
    // it give 0.
    EXPECT_EQ(RemovePropW(hwnd, "sbProc"), 99);
    EXPECT_EQ(GetPropW(hwnd, "sbProc"), 0);
    EXPECT_EQ(RemovePropW(hwnd, "sbProc"), 0);

    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReadPropertyAtNcDestroy));
    propertyAtNcDestroy = -1;
    // The gadget number is looked up from the handle while the window still exists; afterwards the
    // same handle must count as no window and hold no properties.
    tk::FreeGadget(tk::GadgetFromWindow(hwnd));
    EXPECT_EQ(propertyAtNcDestroy, 1234);  // still readable while WM_NCDESTROY is handled
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetPropW(hwnd, "KIV"), 0);
    // A new window never inherits a property through a reused handle.
    HWND fresh = tk::GadgetID(Canvas(0, 0, 10, 10));
    EXPECT_NE(fresh, hwnd);
    EXPECT_EQ(GetPropW(fresh, "KIV"), 0);
}

// ---- destruction ----

TEST_F(WindowTree, DestructionVisitsParentThenEachChildSubtree) {
    const tk::Gadget outer = Container(0, 0, 200, 200);
    tk::OpenGadgetList(outer);
    const tk::Gadget first = Canvas(0, 0, 10, 10);
    const tk::Gadget inner = Container(20, 0, 50, 50);
    tk::OpenGadgetList(inner);
    const tk::Gadget deep = Canvas(0, 0, 10, 10);
    tk::CloseGadgetList();
    tk::CloseGadgetList();
    // The numbers are collected before the tree is freed, because the log holds window handles and
    // a freed gadget can no longer be asked for its own.
    std::unordered_map<HWND, tk::Gadget> numbers;
    for (tk::Gadget g : {outer, first, inner, deep}) {
        numbers[tk::GadgetID(g)] = g;
        Watch(g);
    }

    tk::FreeGadget(outer);

    // WM_DESTROY goes to a window before its children and WM_NCDESTROY after them, so the pair
    // encloses the subtree. Siblings go in creation order, and first is finished before inner
    // starts: outer opens, first opens and closes, inner encloses deep, outer closes last.
    const std::vector<std::pair<tk::Gadget, UINT>> expected = {
        {outer, WM_DESTROY}, {first, WM_DESTROY},  {first, WM_NCDESTROY}, {inner, WM_DESTROY},
        {deep, WM_DESTROY},  {deep, WM_NCDESTROY}, {inner, WM_NCDESTROY}, {outer, WM_NCDESTROY}};
    std::vector<std::pair<tk::Gadget, UINT>> seen;
    for (const Logged& m : Log())
        seen.emplace_back(numbers[m.window], m.msg);
    EXPECT_EQ(seen, expected);
    for (tk::Gadget g : {outer, first, inner, deep})
        EXPECT_FALSE(tk::IsGadget(g));
}

// The control frees its scroll area (the canvas's parent) from inside the canvas's
// WM_DESTROY; procedures like that must never make the toolkit destroy twice or touch freed
// records, whichever window the destruction starts from.
tk::Gadget areaToFree = tk::Any;
// If the destruction began at the area or above it, this call asks for a gadget whose destruction
// is already under way. If it began at the canvas, the call widens the destruction to the parent
// while the canvas is half gone.
LRESULT FreeAreaOnDestroy(HWND, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY) tk::FreeGadget(areaToFree);
    return 0;  // swallowed, like the control's canvas procedure
}
// Asks for its own destruction again at both stages, so the toolkit has to recognise a window that
// is already going on the second message as well as on the first.
LRESULT FreeSelfOnDestroy(HWND hwnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_DESTROY || msg == WM_NCDESTROY) tk::FreeGadget(tk::GadgetFromWindow(hwnd));
    return 0;
}

// The point where the destruction is set off: the canvas itself, its parent, the top window or the
// whole toolkit.
enum class Start { Canvas, Area, Window, Shutdown };
struct ReentrantCase {
    const char* name;
    WNDPROC canvasProc;
    Start start;
    bool areaGoes;  // the area and its other children are destroyed too
};

class ReentrantDestruction : public CoreTest,
                             public ::testing::WithParamInterface<ReentrantCase> {};

// The canvas sits in an area with two siblings, bar and grip. The siblings show whether a nested
// free reaches the rest of the area, and whether it reaches it only once.
TEST_P(ReentrantDestruction, EveryWindowIsDestroyedExactlyOnce) {
    const ReentrantCase& c = GetParam();
    const tk::Gadget area = Container(10, 10, 200, 150);
    tk::OpenGadgetList(area);
    const tk::Gadget canvas = Canvas(1, 1, 100, 100, tk::CanvasKeyboard);
    const tk::Gadget bar = Canvas(180, 0, 20, 130);
    const tk::Gadget grip = Canvas(180, 130, 20, 20);
    tk::CloseGadgetList();
    areaToFree = area;
    // The handles are kept because the gadget numbers can't be turned into windows after the
    // destruction. Their order matters: the checks find the canvas at index 1.
    std::vector<HWND> handles;
    for (tk::Gadget g : {area, canvas, bar, grip}) {
        handles.push_back(tk::GadgetID(g));
        Watch(g);
    }
    SetWindowLongPtrW(tk::GadgetID(canvas), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c.canvasProc));
    // The canvas procedures pass nothing on, so the log has to be placed in front of them again
    // once the procedure is set.
    Watch(canvas);  // the log sees the canvas's messages before its own procedure
    // The canvas gets the focus so that the last check means something: destroying the focused
    // window must leave no focus behind.
    tk::SetActiveGadget(canvas);

    switch (c.start) {
        case Start::Canvas:
            tk::FreeGadget(canvas);
            break;
        case Start::Area:
            tk::FreeGadget(area);
            break;
        case Start::Window:
            tk::CloseWindow(window);
            break;
        case Start::Shutdown:
            tk::Shutdown();
            break;
    }

    for (HWND h : handles) {
        // When the canvas frees only itself, the area, bar and grip must get neither message and
        // must still be windows. In the other cases all four handles expect exactly one of each.
        const bool goes = c.areaGoes || h == handles[1];  // handles[1]: the canvas
        EXPECT_EQ(CountOf(h, WM_DESTROY), goes ? 1u : 0u) << c.name;
        EXPECT_EQ(CountOf(h, WM_NCDESTROY), goes ? 1u : 0u) << c.name;
        EXPECT_EQ(IsWindow(h), goes ? FALSE : TRUE) << c.name;
    }
    EXPECT_FALSE(tk::IsGadget(canvas));
    EXPECT_EQ(GetFocus(), nullptr);
}

// In the first row, freeing the canvas sends it WM_DESTROY, its procedure frees the area, and that
// walk meets the canvas again. The counts must still be 1 for all four windows.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ReentrantDestruction,
    ::testing::Values(
        ReentrantCase{"canvas frees its parent", FreeAreaOnDestroy, Start::Canvas, true},
        ReentrantCase{"parent freed first", FreeAreaOnDestroy, Start::Area, true},
        ReentrantCase{"window closed", FreeAreaOnDestroy, Start::Window, true},
        ReentrantCase{"toolkit shut down", FreeAreaOnDestroy, Start::Shutdown, true},
        ReentrantCase{"canvas frees itself", FreeSelfOnDestroy, Start::Canvas, false},
        ReentrantCase{"self-freeing in a freed parent", FreeSelfOnDestroy, Start::Area, true}),
    [](const auto& param) { return CaseName(param.param.name); });

TEST_F(WindowTree, StaleHandlesAndNumbersAreHarmless) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    HWND hwnd = tk::GadgetID(canvas);
    tk::FreeGadget(canvas);
    tk::FreeGadget(canvas);  // twice
    // Calls that return a value report failure through zero or false, and none of them may bring
    // the old record back.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_STYLE, WS_VISIBLE), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), 0);
    EXPECT_EQ(SendMessageW(hwnd, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(hwnd, WM_USER, 0, 0));
    EXPECT_FALSE(SetPropW(hwnd, "KIV", 1));
    EXPECT_EQ(GetDlgCtrlID(hwnd), 0);
    EXPECT_FALSE(SetWindowPos(hwnd, HWND_TOP, 0, 0, 5, 5, 0));
    POINT p{1, 2};
    EXPECT_FALSE(ScreenToClient(hwnd, &p));
    EXPECT_EQ(tk::GadgetWidth(canvas), 0);
    EXPECT_EQ(tk::GadgetFromWindow(hwnd), tk::Any);
    EXPECT_FALSE(tk::CanvasOutput(canvas).surface);
    // These three return nothing to check; they have to get through a freed number without effect.
    // The line after them shows that the focus didn't move to it.
    tk::ResizeGadget(canvas, 0, 0, 1, 1);
    tk::HideGadget(canvas, true);
    tk::SetActiveGadget(canvas);
    EXPECT_EQ(tk::GetActiveGadget(), tk::Any);
    // A number that was never handed out in this test is treated like a freed one.
    EXPECT_EQ(tk::GetGadgetData(12345), 0);
}

// ---- styles ----

TEST_F(WindowTree, StyleBitsStayInStepWithTheToolkit) {
    const tk::Gadget parent = Container(0, 0, 100, 100);
    tk::OpenGadgetList(parent);
    const tk::Gadget canvas = Canvas(0, 0, 10, 10, tk::CanvasKeyboard);
    tk::CloseGadgetList();
    HWND hwnd = tk::GadgetID(canvas);
    Watch(canvas);
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_TABSTOP);
    EXPECT_FALSE(style & WS_DISABLED);

    // The setter returns the style as it was before the call, so the new bit has to be read back
    // separately.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_CLIPSIBLINGS), style);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CLIPSIBLINGS);

    tk::SetActiveGadget(canvas);
    // Writing the style bit has to do what a call to disable the window does: send WM_ENABLE with
    // 0 and give up the focus. Setting the focus first makes the second effect visible.
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) | WS_DISABLED);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_EQ(GetFocus(), nullptr);  // a disabled window keeps no focus
    ASSERT_EQ(CountOf(hwnd, WM_ENABLE), 1u);
    EXPECT_EQ(MessagesOf(hwnd, {WM_ENABLE})[0].wParam, 0u);

    // The style is read afresh and only one bit is changed, because a write replaces the whole
    // value and would otherwise drop WS_CLIPSIBLINGS.
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) & ~WS_DISABLED);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    // The canvas was just found enabled, so the false result below comes from its parent alone.
    tk::DisableGadget(parent, true);
    EXPECT_FALSE(IsWindowEnabled(hwnd));  // through its parent
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CLIPSIBLINGS);
    tk::DisableGadget(parent, false);

    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) & ~WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    // The bit was cleared through the style and is set again through the toolkit, so both ways
    // must work on the same state.
    tk::HideGadget(canvas, false);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE);
    // The canvas's own visible bit was just found set; it is the hidden parent that makes it
    // invisible.
    tk::HideGadget(parent, true);
    EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowTree, EnableMessagesOnlyOnChange) {
    const tk::Gadget canvas = Canvas(0, 0, 10, 10);
    HWND hwnd = tk::GadgetID(canvas);
    Watch(canvas);
    tk::DisableGadget(canvas, false);  // already enabled
    EXPECT_EQ(CountOf(hwnd, WM_ENABLE), 0u);
    EXPECT_FALSE(EnableWindow(hwnd, FALSE));  // was enabled
    EXPECT_TRUE(EnableWindow(hwnd, FALSE));   // was disabled; no change
    tk::DisableGadget(canvas, false);
    // Four calls were made but only two changed anything: the first EnableWindow sends 0 and the
    // last DisableGadget sends 1.
    const auto enables = MessagesOf(hwnd, {WM_ENABLE});
    ASSERT_EQ(enables.size(), 2u);
    EXPECT_EQ(enables[0].wParam, 0u);
    EXPECT_EQ(enables[1].wParam, 1u);
}

// ---- z-order and geometry ----

// The stacking order of the canvases at one spot, top first: found by pressing there and
// hiding the canvas that got the press, until none is left.
std::vector<tk::Gadget> StackAt(tk::testing::Driver& driver, HWND parent, int x, int y,
                                const std::vector<tk::Gadget>& canvases) {
    std::vector<tk::Gadget> order;
    // One round per canvas, so each of them should be hit once. The canvases must be watched
    // beforehand, because the hit is read from the log.
    for (size_t i = 0; i < canvases.size(); ++i) {
        // An old press left in the log could be taken for this round's hit.
        Log().clear();
        driver.advance(1000);  // no double clicks
        driver.moveTo(parent, x, y);
        driver.click();
        driver.pump();
        tk::Gadget hit = tk::Any;
        for (const Logged& m : Log()) {
            if (m.msg == WM_LBUTTONDOWN) hit = tk::GadgetFromWindow(m.window);
        }
        order.push_back(hit);
        // Hiding the hit canvas uncovers the one below it for the next round. If nothing was hit,
        // the value is tk::Any and the result won't match the expected order.
        tk::HideGadget(hit, true);
    }
    // All are shown again so that the next call starts with the full stack. The checks in the test
    // rely on hiding and showing leaving the order as it was.
    for (tk::Gadget g : canvases)
        tk::HideGadget(g, false);
    return order;
}

TEST_F(WindowTree, SetWindowPosReorders) {
    const tk::Gadget a = Canvas(0, 0, 50, 50);
    const tk::Gadget b = Canvas(0, 0, 50, 50);
    const tk::Gadget c = Canvas(0, 0, 50, 50);
    for (tk::Gadget g : {a, b, c})
        Watch(g);
    HWND top = tk::WindowID(window);
    const std::vector<tk::Gadget> all = {a, b, c};
    // A newer canvas lies above an older one, so the last one created comes first.
    EXPECT_EQ(StackAt(driver, top, 5, 5, all), (std::vector<tk::Gadget>{c, b, a}));

    // With these flags the zero position and size in the calls below are ignored and only the
    // order changes.
    const UINT orderOnly = SWP_NOMOVE | SWP_NOSIZE;
    SetWindowPos(tk::GadgetID(a), HWND_TOP, 0, 0, 0, 0, orderOnly);
    EXPECT_EQ(StackAt(driver, top, 5, 5, all), (std::vector<tk::Gadget>{a, c, b}));
    SetWindowPos(tk::GadgetID(a), HWND_BOTTOM, 0, 0, 0, 0, orderOnly);
    EXPECT_EQ(StackAt(driver, top, 5, 5, all), (std::vector<tk::Gadget>{c, b, a}));
    SetWindowPos(tk::GadgetID(a), tk::GadgetID(c), 0, 0, 0, 0, orderOnly);  // just below c
    EXPECT_EQ(StackAt(driver, top, 5, 5, all), (std::vector<tk::Gadget>{c, a, b}));
    // The order before this is c, a, b. Taking c out leaves a, b, and putting it in below b gives
    // a, b, c.
    SetWindowPos(tk::GadgetID(c), tk::GadgetID(b), 0, 0, 0, 0, orderOnly);  // below b
    EXPECT_EQ(StackAt(driver, top, 5, 5, all), (std::vector<tk::Gadget>{a, b, c}));
    // The size arguments were 0, so a WM_SIZE here would mean that SWP_NOSIZE had not been
    // honoured.
    EXPECT_EQ(CountOf(tk::GadgetID(a), WM_SIZE), 0u);
}

TEST_F(WindowTree, SizeChangesSendClientSizeSynchronously) {
    struct Case {
        tk::Border border;
        int inset;
    };
    // The inset is the border's width on one side, so the client size loses it twice. With Sunken,
    // 70 by 40 becomes 66 by 36, and the later width of 80 becomes 76.
    for (Case c :
         {Case{tk::Border::None, 0}, Case{tk::Border::Flat, 1}, Case{tk::Border::Single, 1},
          Case{tk::Border::Raised, 2}, Case{tk::Border::Sunken, 2}}) {
        const tk::Gadget g = Container(0, 0, 30, 20, c.border);
        HWND hwnd = tk::GadgetID(g);
        Watch(g);
        tk::ResizeGadget(g, 5, 6, 70, 40);
        tk::ResizeGadget(g, 7, tk::Ignore, tk::Ignore, tk::Ignore);  // a move: no WM_SIZE
        // SWP_NOMOVE keeps the position at 7, 6, so the zeros passed here must not show up in the
        // checks of GadgetX and GadgetY.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER);
        const auto sizes = MessagesOf(hwnd, {WM_SIZE});
        // Two of the three calls change the size. The messages are read right after them without a
        // pump, so they must have been sent during the calls; the assert also guards the indexing
        // below.
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_EQ(sizes[0].wParam, 0u);
        EXPECT_EQ(GET_X_LPARAM(sizes[0].lParam), 70 - 2 * c.inset);
        EXPECT_EQ(GET_Y_LPARAM(sizes[0].lParam), 40 - 2 * c.inset);
        EXPECT_EQ(GET_X_LPARAM(sizes[1].lParam), 80 - 2 * c.inset);
        EXPECT_EQ(tk::GadgetX(g), 7);
        EXPECT_EQ(tk::GadgetY(g), 6);
        // The gadget's width is the outer one, 80, while WM_SIZE carried the width inside the
        // border.
        EXPECT_EQ(tk::GadgetWidth(g), 80);
        EXPECT_EQ(tk::BorderWidth(c.border), c.inset);
    }
}

TEST_F(WindowTree, ScreenAndClientCoordinatesFollowTheTree) {
    const tk::Gadget box = Container(20, 30, 100, 100, tk::Border::Sunken);
    tk::OpenGadgetList(box);
    const tk::Gadget canvas = Canvas(5, 6, 10, 10);
    tk::CloseGadgetList();
    POINT p{0, 0};
    ASSERT_TRUE(ClientToScreen(tk::GadgetID(canvas), &p));
    // A child's position counts from inside its parent's border, so the 2 of the sunken border is
    // added between the offsets: 20 + 2 + 5 = 27 across and 30 + 2 + 6 = 38 down from the window's
    // position.
    EXPECT_EQ(p.x, tk::WindowX(window) + 20 + 2 + 5);
    EXPECT_EQ(p.y, tk::WindowY(window) + 30 + 2 + 6);
    // The same point is converted back in place, so getting 0, 0 shows that the two conversions
    // undo each other.
    ASSERT_TRUE(ScreenToClient(tk::GadgetID(canvas), &p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(GetParent(tk::GadgetID(canvas)), tk::GadgetID(box));
    EXPECT_EQ(GetParent(tk::GadgetID(box)), tk::WindowID(window));
    // The chain of parents ends at the top window, which has none.
    EXPECT_EQ(GetParent(tk::WindowID(window)), nullptr);
}

}  // namespace
}  // namespace core_test
