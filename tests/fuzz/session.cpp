// The session's life: the window, the control, the steps of the user, and the checks between
// the steps.
#include "tests/fuzz/session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "control/kiv.h"
#include "scrolling/internal/scroll_grip.h"
#include "scrolling/scrollbar.h"
#include "skins/sheets.h"
#include "tests/fuzz/invariants.h"
#include "tests/support/control_readings.h"
#include "toolkit/dialog.h"
#include "toolkit/font.h"
#include "toolkit/gadgets.h"
#include "toolkit/image.h"
#include "toolkit/painter.h"

namespace kivfuzz {
namespace {

constexpr int kMaxSteps = 400;
// Enough to dispatch what one step queues, short of an animation that never ends: a press held
// over a row restarts the fade on every tick, and on the virtual clock every frame's delay is
// the next tick at once.
constexpr int kPumpLimit = 8;
constexpr int kDrainLimit = 100000;
constexpr int kPastDoubleClick = 600;
constexpr tk::Colour kUnpainted = 0xFFFF00FF;  // magenta: nothing of the control is

constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kControlX = 10;
constexpr int kControlY = 20;
constexpr int kControlWidth = 400;
constexpr int kControlHeight = 300;

constexpr uint8_t kDefaultFlags =
    static_cast<uint8_t>(KivFlagRowSelect | KivFlagColumnLines | KivFlagGridLines |
                         KivFlagRowDragDrop | KivFlagColumnReorder | KivFlagEditable);

// An opcode's top bit asks to leave what the step queued undispatched, so that input can pile up
// (moves coalesce, a press and a release arrive in one dispatch).
constexpr uint8_t kNoPump = 0x80;

void ItemCallback(intptr_t control, KivItem* row, intptr_t, intptr_t kind) {
    if (Session* session = Session::Of(control)) session->itemCalled(row, kind);
}

intptr_t WidgetCallback(intptr_t control, KivItem* row, intptr_t, KivCellWidget* widget, intptr_t) {
    Session* session = Session::Of(control);
    return session ? session->widgetCalled(row, widget) : 0;
}

std::string EditCallback(intptr_t control, KivItem* row, intptr_t, const std::string& oldText,
                         const std::string& newText, intptr_t) {
    Session* session = Session::Of(control);
    return session ? session->editCalled(row, oldText, newText) : newText;
}

void HeaderCallback(intptr_t control, KivColumn* column) {
    if (Session* session = Session::Of(control)) session->headerCalled(column);
}

constexpr const char* kOpNames[] = {
    "move screen",  "move target", "press",          "release",        "click",      "double click",
    "wheel",        "wheel delta", "key down",       "key up",         "key",        "type",
    "advance",      "pump",        "resize control", "resize window",  "expose",     "focus away",
    "hide control", "recreate",    "free control",   "close window",   "action",     "item plan",
    "widget plan",  "edit plan",   "row drag",       "modified click", "header plan"};
static_assert(std::size(kOpNames) == static_cast<size_t>(Op::Count));

int KeyOf(Reader& in) {
    const uint8_t pick = in.byte() % (kKeyCount + 1);
    return pick < kKeyCount ? kKeys[pick] : in.byte();
}

}  // namespace

Resources MakeResources() {
    Resources r;
    const EmbeddedSheet sheet = ControlSheet();
    r.skin = KivSkinCreate(sheet.data, sheet.size);
    const EmbeddedSheet bars = LightScrollBarSheet();
    r.barSkin = ScrollBarSkinCreate(bars.data, bars.size);
    r.icon = r.skin.checkBoxes[4];
    r.otherFont = tk::LoadFont("DejaVu Sans", 14, 0);
    return r;
}

Action ReadAction(Reader& in) {
    Action action;
    action.kind = static_cast<ActionKind>(in.byte() % static_cast<uint8_t>(ActionKind::Count));
    action.a = in.byte();
    action.b = in.byte();
    action.c = in.byte();
    switch (action.kind) {
        case ActionKind::AddItem:
        case ActionKind::SetCellText:
        case ActionKind::AddColumn:
        case ActionKind::SetTags:
        case ActionKind::MessageBox:
            action.text = in.text();
            break;
        default:
            break;
    }
    return action;
}

Session::Session(Resources& resources, Differential* differential)
    : resources_(resources),
      differential_(differential),
      tracing_(std::getenv("KIV_FUZZ_TRACE") != nullptr) {
    // Whatever a bar or corner piece of an earlier session held is gone with its windows.
    scrollBarShared = {};
    scrollGripShared = {};
    driver_.onMessageBox([](const tk::testing::MessageBoxRequest& box) {
        return (box.flags & tk::MessageBoxYesNo) ? tk::AnswerNo : tk::AnswerOk;
    });
    // The pointer starts in the same place for every input, so that an input found in a run
    // does the same when it runs alone.
    driver_.moveToScreen(0, 0);
    driver_.pump(kPumpLimit);
}

// Nothing is left queued for the next input: with the window gone nothing keeps posting, so the
// last pump ends once everything is dispatched.
Session::~Session() {
    releaseEverything();
    freeControl();
    closeWindow();
    driver_.pump(kDrainLimit);
}

Session* Session::Of(intptr_t control) {
    if (!KivFromHandle(control)) return nullptr;
    return reinterpret_cast<Session*>(KivGetItemData(KivGetRoot(control)));
}

void Session::run(const uint8_t* data, size_t size) {
    Reader in(data, size);
    while (!in.done() && steps_ < kMaxSteps) {
        step(in);
        ++steps_;
    }
}

// With KIV_FUZZ_TRACE set, every step and callback is told on stderr: how a crashing input
// reaches its fault.
void Session::trace(const char* what, intptr_t detail) const {
    if (!tracing_) return;
    const char* run = !differential_ ? "" : differential_->extraFlags != 0 ? "large " : "plain ";
    std::fprintf(stderr, "kiv_fuzz: %s%-14s %-8ld rows %zu columns %zu widgets %zu", run, what,
                 static_cast<long>(detail), registry_.rows().size(), registry_.columns().size(),
                 registry_.widgets().size());
    if (alive()) {
        const KivControl& c = *control_;
        std::fprintf(stderr, " | kind %ld mode %d button %d edit %ld dragged %s lock %d",
                     static_cast<long>(c.eventKind), c.mode, c.buttonDown,
                     static_cast<long>(c.editGadget), c.draggedItem ? "yes" : "no", c.redrawLock);
    }
    std::fputc('\n', stderr);
}

void Session::step(Reader& in) {
    const uint8_t code = in.byte();
    const auto op = static_cast<Op>((code & ~kNoPump) % static_cast<uint8_t>(Op::Count));
    // After the control is gone the next step that is not about the control's life makes it
    // anew, so that an input goes on testing a control.
    if (op != Op::Recreate && op != Op::FreeControl && op != Op::CloseWindow) ensureControl();
    userStep(op, in);
    if (!(code & kNoPump)) driver_.pump(kPumpLimit);
    if (control_ && !alive()) forgetControl();
    driver_.clearEvents();
    trace(kOpNames[static_cast<size_t>(op)], code);
    check();
    if (differential_) checkpoint();
}

void Session::userStep(Op op, Reader& in) {
    using tk::testing::Button;
    const auto button = [&in] { return (in.byte() & 1) ? Button::Right : Button::Left; };
    switch (op) {
        case Op::MoveToScreen: {
            const int x = in.signed16();
            driver_.moveToScreen(x, in.signed16());
            break;
        }
        case Op::MoveToTarget:
            moveToTarget(in);
            break;
        case Op::Press:
            driver_.press(button());
            break;
        case Op::Release:
            driver_.release(button());
            break;
        case Op::Click: {
            const Button b = button();
            driver_.press(b);
            driver_.pump(kPumpLimit);
            driver_.release(b);
            break;
        }
        case Op::DoubleClick:
            driver_.doubleClick(button());
            break;
        case Op::Wheel:
            driver_.wheel(in.signedByte() % 8);
            break;
        case Op::WheelDelta:
            driver_.wheelDelta(in.signed16());
            break;
        case Op::KeyDown:
        case Op::KeyUp:
        case Op::Key: {
            const int vk = KeyOf(in);
            if (op != Op::KeyUp) driver_.keyDown(vk);
            if (op != Op::KeyDown) driver_.keyUp(vk);
            for (size_t i = 0; i < kKeyCount; ++i) {
                if (kKeys[i] != vk) continue;
                if (op == Op::KeyDown) keysDown_ |= 1u << i;
                if (op != Op::KeyDown) keysDown_ &= ~(1u << i);
            }
            break;
        }
        case Op::Type:
            // Each typed character costs the field a measure of its text, so a long typed text
            // would cost its square; the keyboard delivers text a few characters at a time.
            driver_.type(in.text(false));
            break;
        case Op::Advance:
            driver_.advance(in.byte() * 4);
            break;
        case Op::Pump:
            break;
        case Op::ResizeControl: {
            const int width = in.byte() * 4;
            const int height = in.byte() * 4;
            if (alive()) tk::ResizeGadget(handle_, tk::Ignore, tk::Ignore, width, height);
            break;
        }
        case Op::ResizeWindow: {
            const int width = in.byte() * 4;
            const int height = in.byte() * 4;
            if (window_) driver_.resizeWindow(window_, width, height);
            break;
        }
        case Op::Expose:
            if (window_) driver_.expose(window_);
            break;
        case Op::FocusAway:
            tk::SetActiveGadget((in.byte() & 1) ? bystander_ : tk::Any);
            break;
        case Op::HideControl: {
            const uint8_t how = in.byte();
            if (!alive()) break;
            tk::HideGadget(handle_, how & 1);
            tk::DisableGadget(handle_, (how & 2) != 0);
            break;
        }
        case Op::Recreate: {
            const uint8_t flags = in.byte();
            const uint8_t options = in.byte();
            create(flags, options, in.byte() * 8);
            break;
        }
        case Op::FreeControl:
            freeControl();
            break;
        case Op::CloseWindow:
            closeWindow();
            break;
        case Op::Action:
            perform(ReadAction(in), nullptr);
            break;
        case Op::SetItemAction:
        case Op::SetWidgetAction:
        case Op::SetEditAction:
        case Op::SetHeaderAction: {
            CallbackPlan& plan = op == Op::SetItemAction     ? itemPlan_
                                 : op == Op::SetWidgetAction ? widgetPlan_
                                 : op == Op::SetEditAction   ? editPlan_
                                                             : headerPlan_;
            plan.setting = in.byte();
            plan.repeat = (in.byte() & 1) != 0;
            plan.spent = false;
            plan.action = ReadAction(in);
            if (op == Op::SetHeaderAction && alive() && callbacksOn_) {
                KivSetHeaderCallback(handle_, (plan.setting & 1) ? &HeaderCallback : nullptr);
            }
            break;
        }
        case Op::RowDrag:
            rowDrag(in);
            break;
        case Op::ModifiedClick:
            modifiedClick(in);
            break;
        case Op::Count:
            break;
    }
}

bool Session::alive() const {
    return handle_ != 0 && control_ && KivFromHandle(handle_) == control_;
}

bool Session::ensureControl() {
    if (!alive()) create(kDefaultFlags, 0, 0);
    return alive();
}

void Session::create(uint8_t flags, uint8_t options, intptr_t minContentWidth) {
    freeControl();
    if (!window_) {
        window_ = tk::OpenWindow(tk::Any, 0, 0, kWindowWidth, kWindowHeight, "Kiv fuzz", 0);
        if (!window_) Fail("the window could not be opened");
        bystander_ = tk::StringGadget(tk::Any, 500, 20, 200, 24, "bystander");
    }
    KivSkin skin = resources_.skin;
    // A fade runs on the clock, which the two halves of a differential run spend differently.
    skin.fade = differential_ ? 0 : options & OptionFade;
    skin.headerShown = (options & OptionNoHeader) ? 0 : 1;
    const bool callbacks = !(options & OptionNoCallbacks);
    intptr_t allFlags = flags;
    if (options & OptionKeyboard) allFlags |= KivFlagKeyboard;
    if (options & OptionMultiSelect) allFlags |= KivFlagMultiSelect;
    if (differential_) allFlags |= differential_->extraFlags;
    handle_ =
        KivCreate(tk::Any, kControlX, kControlY, kControlWidth, kControlHeight, minContentWidth,
                  skin, &resources_.barSkin, allFlags, callbacks ? &ItemCallback : nullptr,
                  callbacks ? &WidgetCallback : nullptr, tk::WindowID(window_));
    control_ = KivFromHandle(handle_);
    if (!control_) Fail("KivCreate made no control");
    if (callbacks) KivSetEditCallback(handle_, &EditCallback);
    callbacksOn_ = callbacks;
    if (callbacks && (headerPlan_.setting & 1)) KivSetHeaderCallback(handle_, &HeaderCallback);
    KivSetItemData(KivGetRoot(handle_), reinterpret_cast<intptr_t>(this));
    redrawLockInCallbacks_ = (options & OptionRedrawLockInCallbacks) != 0;
    if (!(options & OptionNoRows)) fillDefaultContent();
    KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
}

// Three columns (a tree column that is editable, an editable one, a plain one) and a small
// tree with a widget of every kind.
void Session::fillDefaultContent() {
    addColumn("Name", 40, KivColumnTree | KivColumnEditable, 20);
    addColumn("Value", 30, KivColumnEditable | KivColumnCentred, 20);
    addColumn("Notes", 30, 0, 20);
    KivItem* a = addItem(-1, "a\t1\tfirst", nullptr, 0);
    KivItem* b = addItem(-1, "b\t2\tsecond", nullptr, 0);
    KivItem* b1 = addItem(-1, "b1\t21", b, 0);
    KivItem* b2 = addItem(-1, "b2\t22", b, 0);
    addItem(-1, "b21\t221", b2, 0);
    KivItem* c = addItem(-1, "c\t3", nullptr, 0);
    KivItem* d = addItem(-1, "d\t4\tlast", nullptr, 0);
    addWidget(a, 1, 1, KivWidgetCheckBox, 0, 0, 0);
    addWidget(b, 2, 1, KivWidgetButton, 30, resources_.icon, KivWidgetToggle);
    addWidget(c, 3, 0, KivWidgetButton, 20, 0, KivWidgetFlat);
    addWidget(d, 4, 0, KivWidgetImage, 0, resources_.icon, 0);
    addWidget(b1, 5, 2, KivWidgetButton, 40, resources_.icon, 0);
    KivSetDragTags(c, "&movable");
    KivSetDropFilter(d, "movable rows");
    KivExpandItem(b, 0);
}

void Session::forgetControl() {
    registry_.clear();
    control_ = nullptr;
    handle_ = 0;
}

void Session::freeControl() {
    if (alive()) KivFree(handle_);
    forgetControl();
}

void Session::closeWindow() {
    if (window_) tk::CloseWindow(window_);
    window_ = 0;
    bystander_ = 0;
    forgetControl();
}

// Buttons and keys go up, and the clock moves past a double click and a fade.
void Session::releaseEverything() {
    driver_.release(tk::testing::Button::Left);
    driver_.release(tk::testing::Button::Right);
    for (size_t i = 0; i < kKeyCount; ++i) {
        if (keysDown_ & (1u << i)) driver_.keyUp(kKeys[i]);
    }
    keysDown_ = 0;
    driver_.pump(kPumpLimit);
    if (control_ && !alive()) forgetControl();
    driver_.advance(1000);
    driver_.pump(kPumpLimit);
    if (control_ && !alive()) forgetControl();
}

namespace {

// FNV-1a over the window's pixels.
uint64_t Digest(const tk::Surface& surface) {
    uint64_t hash = 14695981039346656037ull;
    for (const tk::Colour pixel : surface.pixels) {
        hash ^= pixel;
        hash *= 1099511628211ull;
    }
    return hash ^
           (static_cast<uint64_t>(surface.width) << 32 | static_cast<uint32_t>(surface.height));
}

}  // namespace

// The canvas is cleared before the checkpoint's pass, so that the frame compared is what that
// pass draws: pixels an earlier frame left where a frame paints nothing would depend on how many
// passes ran, which is what the large-tree mode changes by design.
void Session::checkpoint() {
    if (alive()) {
        tk::Painter painter(tk::CanvasOutput(control_->canvas));
        painter.box(0, 0, painter.outputWidth(), painter.outputHeight(), kUnpainted);
    }
    if (alive()) KivUpdate(handle_, KivUpdateRedraw, WM_NULL, 0);
    driver_.pump(kDrainLimit);
    if (control_ && !alive()) forgetControl();
    Checkpoint point;
    point.readings = alive() ? kivtest::ControlReadings(handle_) : "no control\n";
    point.frame = window_ ? Digest(driver_.capture(window_)) : 0;
    point.exact = heightsExact();
    // KIV_FUZZ_FRAMES=<folder> keeps every checkpoint's window as <folder>/<run><step>.png, to
    // look at a difference of frames.
    if (const char* folder = std::getenv("KIV_FUZZ_FRAMES"); folder && window_) {
        const char* run = differential_->extraFlags != 0 ? "large" : "plain";
        driver_.saveWindow(window_, std::string(folder) + "/" + run +
                                        std::to_string(differential_->trace.size()) + ".png");
    }
    differential_->trace.push_back(std::move(point));
    driver_.advance(kPastDoubleClick);
    driver_.pump(kDrainLimit);
    if (control_ && !alive()) forgetControl();
}

bool Session::heightsExact() const {
    if (!alive()) return true;
    constexpr double kFloatExact = 16777216.0;
    const KivSkin& skin = control_->skin;
    double sum = std::abs(static_cast<double>(skin.headerHeight));
    for (const KivItem* row : registry_.rows()) {
        const intptr_t h = row->height != 0 ? row->height : skin.rowHeight;
        sum += std::abs(static_cast<double>(h));
    }
    return sum <= kFloatExact;
}

void Session::check() {
    if (!alive()) return;
    CheckModel(*control_);
    CheckKeptLayout(*control_);
    CheckAtRest(*control_, registry_);
    CheckSelectionReadings(*control_);
    CheckEditField(*control_);
}

}  // namespace kivfuzz
