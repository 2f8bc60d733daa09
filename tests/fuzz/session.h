// One fuzzer input, run: a window with a control in it, driven by the steps the input decodes
// to (fuzz_program.h), with the invariants checked after every step. The toolkit must be
// running on the headless backend; the session leaves it as it found it (no window, no button
// or key held, no message box handler), so that the inputs do not depend on each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "tests/fuzz/fuzz_program.h"
#include "tests/fuzz/registry.h"
#include "toolkit/basics.h"
#include "toolkit/testing.h"

namespace kivfuzz {

// What every session shares: skins, an image and a second font, made once per process.
struct Resources {
    KivSkin skin{};
    ScrollBarSkin barSkin{};
    tk::Image icon = 0;
    tk::Font otherFont = 0;
};
// Builds them from the sheets the program carries; the toolkit must be running.
Resources MakeResources();

// An action with its arguments, as a step or a callback holds it.
struct Action {
    ActionKind kind = ActionKind::None;
    uint8_t a = 0, b = 0, c = 0;
    std::string text;
};
Action ReadAction(Reader& in);

// A differential run's record: what the session saw after each step.
struct Checkpoint {
    std::string readings;  // kivtest::ControlReadings
    uint64_t frame = 0;    // a digest of the window's pixels
    // The rows' heights add up to no more than float holds exactly (2^24 pixels), where the
    // default mode's running sum of offsets is exact too.
    bool exact = true;
};
// Makes the session one half of a differential run: every control it makes takes extraFlags
// too and never fades, and after every step the session runs a pass, lets the event loop run
// dry, notes a checkpoint and moves the clock past a double click, so that the two halves meet
// the same moments whatever their passes cost on the virtual clock.
struct Differential {
    intptr_t extraFlags = 0;
    std::vector<Checkpoint> trace;
};

// What one of the control's callbacks does when it is called.
struct CallbackPlan {
    uint8_t setting = 0;  // item: ItemFilter; widget: its result; edit: EditAnswer
    bool repeat = false;  // act on every call, or on the first one only
    bool spent = false;
    Action action;
};

class Session {
  public:
    explicit Session(Resources& resources, Differential* differential = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run(const uint8_t* data, size_t size);

    // The callbacks, found from the control through the root's user data.
    static Session* Of(intptr_t control);
    void itemCalled(KivItem* row, intptr_t kind);
    intptr_t widgetCalled(KivItem* row, KivCellWidget* widget);
    std::string editCalled(KivItem* row, const std::string& oldText, const std::string& newText);
    void headerCalled(KivColumn* column);

  private:
    // ---- life of the window and the control (session.cpp) ----
    void step(Reader& in);
    void userStep(Op op, Reader& in);
    bool ensureControl();
    void create(uint8_t flags, uint8_t options, intptr_t minContentWidth);
    void fillDefaultContent();
    void forgetControl();
    void freeControl();
    void closeWindow();
    void releaseEverything();
    void check();
    void checkpoint();
    bool heightsExact() const;
    bool alive() const;
    void trace(const char* what, intptr_t detail) const;

    // ---- pointer targets (targets.cpp) ----
    void moveToTarget(Reader& in);
    // The middle of a row's cell in a visible column, in canvas coordinates; false when the row
    // has no such cell.
    bool cellMiddle(KivItem* row, uint8_t columnPick, float& x, float& y) const;

    // ---- gestures (gestures.cpp) ----
    void rowDrag(Reader& in);
    void modifiedClick(Reader& in);
    void holdKey(int vk, bool down);

    // ---- actions and callbacks (actions.cpp) ----
    void perform(const Action& action, KivItem* own);
    void actOnRows(const Action& action, KivItem* own);
    void actOnColumns(const Action& action);
    void actOnWidgets(const Action& action, KivItem* own);
    void actOnControl(const Action& action, KivItem* own);
    KivItem* pickRow(uint8_t pick, KivItem* own) const;
    intptr_t pickColumnIndex(uint8_t pick) const;
    KivItem* addItem(intptr_t position, const std::string& text, KivItem* parent, uint8_t redraw);
    void deleteItem(KivItem* row);
    KivColumn* addColumn(const std::string& title, intptr_t width, intptr_t flags, intptr_t minW);
    KivCellWidget* addWidget(KivItem* row, intptr_t id, intptr_t columnIndex, intptr_t kind,
                             intptr_t size, intptr_t image, intptr_t flags);
    void callbackAct(CallbackPlan& plan, KivItem* own);

    Resources& resources_;
    Differential* differential_ = nullptr;
    tk::testing::Driver driver_;
    tk::WindowNumber window_ = 0;
    tk::Gadget bystander_ = 0;  // a text field beside the control, to take the focus
    intptr_t handle_ = 0;       // the control, 0 when there is none
    KivControl* control_ = nullptr;
    Registry registry_;
    CallbackPlan itemPlan_, widgetPlan_, editPlan_, headerPlan_;
    // Actions the callbacks performed so far: a gesture's outcome is the user's only when none
    // ran during it.
    uint64_t callbackActions_ = 0;
    bool redrawLockInCallbacks_ = false;
    bool callbacksOn_ = false;
    int callbackDepth_ = 0;
    KivCellWidget* ownWidget_ = nullptr;  // the widget whose callback runs
    uint32_t keysDown_ = 0;               // bit i: kKeys[i] is held
    int steps_ = 0;
    bool tracing_ = false;
};

}  // namespace kivfuzz
