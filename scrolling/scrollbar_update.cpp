// The scroll bar's processing pass: one message in, position, looks, picture and published
// position out. There is no timer: a press acts once.
#include <cmath>
#include <cstdint>

#include "scrolling/internal/scroll_access.h"
#include "scrolling/internal/scrollbar_geometry.h"
#include "scrolling/internal/widget_common.h"
#include "scrolling/scroll_area.h"
#include "scrolling/scrollbar.h"
#include "toolkit/events.h"
#include "toolkit/gadgets.h"

namespace {

const ScrollBarSkin kNoSkin{};

// The event a message stands for; other messages keep the application's current event.
bool NotifiesOwner(intptr_t event) {
    return event == tk::EventTypeLeftButtonDown || event == tk::EventTypeLeftButtonUp ||
           event == tk::EventTypeMouseMove || event == tk::EventTypeKeyDown;
}

// The messages by which the user moves a bar; they reach the bar's own window.
bool IsUserInput(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
           message == WM_MOUSEWHEEL || message == WM_KEYDOWN;
}

// An open interval: a pointer exactly on a boundary is outside.
bool Between(float low, float value, float high) {
    return low < value && value < high;
}

class BarPass {
  public:
    BarPass(ScrollBar& bar, intptr_t kind, intptr_t wheelNotches)
        : bar_(bar),
          skin_(ScrollBarSkinOf(bar)),
          shared_(scrollBarShared),
          mode_(kind),
          wheelNotches_(wheelNotches) {}

    // Runs the pass up to publishing the position; returns whether the owner is to be told.
    bool run(UINT message);

  private:
    float margin() const { return static_cast<float>(skin_.margin); }
    float along() const { return bar_.vertical ? shared_.pointerY : shared_.pointerX; }
    bool acrossInside() const {
        const float across = bar_.vertical ? shared_.pointerX : shared_.pointerY;
        return Between(margin(), across, static_cast<float>(geometry_.button));
    }
    bool pressed() const { return actsOnPress_ && event_ == tk::EventTypeLeftButtonDown; }
    bool released() const { return event_ == tk::EventTypeLeftButtonUp; }
    void lookChanged() { mode_ = UpdateRedraw; }

    void readPointer();
    void applyInput();
    void measureThumb();
    void applyArrowKeys();
    void clamp();
    void placeThumb();
    void pageClick();
    void hoverOrPressThumb();
    void drag();
    void endDrag();
    void firstArrow();
    void secondArrow();
    void settleThumb(float positionBefore);
    void resetArrow(uint8_t& state, bool evenWhileHeld);
    void arrowUnderPointer(uint8_t& state, float direction);

    ScrollBar& bar_;
    const ScrollBarSkin& skin_;
    ScrollBarShared& shared_;
    ScrollBarGeometry geometry_{};
    intptr_t mode_;
    intptr_t wheelNotches_;
    intptr_t event_ = 0;
    bool fromThisBar_ = false;
    bool actsOnPress_ = false;
    bool actsOnWheel_ = false;
};

bool BarPass::run(UINT message) {
    const auto width = static_cast<float>(tk::GadgetWidth(bar_.control));
    const auto height = static_cast<float>(tk::GadgetHeight(bar_.control));
    fromThisBar_ = tk::EventGadget() == bar_.control;
    event_ = tk::EventType();

    bar_.vertical = height > width;
    geometry_ = ScrollBarMeasure(bar_, width, height);
    readPointer();
    if (message != 0) event_ = ScrollEventOfMessage(message, event_);
    // Only the pass that carries the input's own message acts on a press or a wheel turn. Other
    // passes (from code, or for other messages) see the application's current event too, but
    // acting on it would click whatever bar the corner piece's pan crosses, scroll by a wheel
    // turned over another control, or repeat one input in every later pass.
    actsOnPress_ = message == WM_LBUTTONDOWN;
    actsOnWheel_ = message == WM_MOUSEWHEEL;

    const float positionBefore = bar_.position;
    applyInput();
    measureThumb();
    if constexpr (sizeof(void*) == 4) applyArrowKeys();
    clamp();
    placeThumb();
    pageClick();
    hoverOrPressThumb();
    drag();
    endDrag();
    firstArrow();
    secondArrow();
    settleThumb(positionBefore);

    if (mode_ == UpdateRedraw) ScrollBarDraw(bar_, geometry_);
    if (bar_.boundVariable) *bar_.boundVariable = tk::Round(-bar_.position);
    // A pass from code (message 0) does not tell the owner, whatever the current event: the
    // code that ran it knows of the change, and an owner that answers the notification with an
    // update of its own (the control reports its content height) would be called back again
    // and again. A position the user moved (the wheel among the rest) reaches the owner at
    // once, so that the content never lags behind the bar.
    const bool looksFromInput =
        message != 0 && mode_ != UpdateQuiet && NotifiesOwner(event_) && fromThisBar_;
    const bool movedByUser = IsUserInput(message) && bar_.position != positionBefore;
    return (looksFromInput || movedByUser) && bar_.owner > -1;
}

void BarPass::readPointer() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(tk::GadgetID(bar_.control), &point);
    shared_.pointerX = static_cast<float>(point.x);
    shared_.pointerY = static_cast<float>(point.y);
}

void BarPass::applyInput() {
    if (actsOnWheel_ && event_ == tk::EventTypeMouseWheel) {
        // One step per notch; away from the user goes back towards the start, as the wheel
        // does over the content the bar scrolls.
        bar_.position -= static_cast<float>(wheelNotches_) * bar_.step;
        clamp();
    } else if (pressed() && !shared_.held) {
        const auto offset = static_cast<float>(bar_.thumbOffset);
        shared_.grabX = shared_.pointerX - offset;
        shared_.grabY = shared_.pointerY - offset;
    } else if (released()) {
        shared_.held = 0;
    }
}

void BarPass::measureThumb() {
    const float track = geometry_.track;
    const float visible = 100.0f / bar_.total * geometry_.view;
    if (visible < 100.0f || std::isnan(visible)) {
        // A NaN (a zero-sized bar with no content) rounds to 0 and so takes the smallest thumb.
        const intptr_t smallest = 2 * skin_.capSize;
        const intptr_t length = tk::Round(track * visible / 100.0f);
        bar_.thumbLength = length > smallest ? length : smallest;
    } else {
        bar_.thumbLength = tk::Round(track);
    }
}

// Only the 32-bit build lets held arrow keys move the bar that has the input.
void BarPass::applyArrowKeys() {
    if (!fromThisBar_) return;
    const int back = bar_.vertical ? VK_UP : VK_LEFT;
    const int forward = bar_.vertical ? VK_DOWN : VK_RIGHT;
    if (GetAsyncKeyState(back) & 0x8000) {
        bar_.position -= bar_.step;
        mode_ = UpdateMouse;
    } else if (GetAsyncKeyState(forward) & 0x8000) {
        bar_.position += bar_.step;
        mode_ = UpdateMouse;
    }
}

// Written as negated tests so that a NaN position ends at a number too.
void BarPass::clamp() {
    if (!(bar_.position <= geometry_.range)) bar_.position = geometry_.range;
    if (!(bar_.position >= 0.0f)) bar_.position = 0.0f;
}

void BarPass::placeThumb() {
    if (!(geometry_.range > 0.0f)) {
        bar_.thumbOffset = 0;
        return;
    }
    const float room = geometry_.track - static_cast<float>(bar_.thumbLength);
    bar_.thumbOffset = tk::Round(room / geometry_.range * bar_.position);
}

void BarPass::pageClick() {
    if (!pressed() || !acrossInside()) return;
    const float start = margin() + static_cast<float>(geometry_.button);
    const float thumbStart = start + static_cast<float>(bar_.thumbOffset);
    const float thumbEnd = thumbStart + static_cast<float>(bar_.thumbLength);
    // A page keeps one thickness of the last one in view.
    const float page = geometry_.view - static_cast<float>(skin_.thickness);
    if (Between(start, along(), thumbStart)) {
        shared_.held = 1;
        bar_.position -= page;
        clamp();
    } else if (Between(thumbEnd, along(), start + geometry_.track)) {
        shared_.held = 1;
        bar_.position += page;
        clamp();
    }
}

void BarPass::hoverOrPressThumb() {
    const float thumbStart =
        margin() + static_cast<float>(geometry_.button) + static_cast<float>(bar_.thumbOffset);
    const float thumbEnd = thumbStart + static_cast<float>(bar_.thumbLength);
    const bool onThumb = Between(thumbStart, along(), thumbEnd) && acrossInside();
    if (onThumb && !shared_.held) {
        if (bar_.thumbState == 0) {
            bar_.thumbState = 1;
            lookChanged();
        }
        if (!bar_.dragging && pressed()) {
            shared_.held = 1;
            bar_.thumbState = 2;
            bar_.dragging = 1;
            lookChanged();
        }
    } else if ((bar_.thumbState == 1 || bar_.thumbState == 2) && (bar_.vertical || !shared_.held)) {
        bar_.thumbState = 0;
        lookChanged();
    }
}

void BarPass::drag() {
    if (!bar_.dragging || !shared_.held) return;
    bar_.thumbState = 2;
    const float room = geometry_.track - static_cast<float>(bar_.thumbLength);
    // The free track maps onto the whole range, so that the thumb stays under the pointer and
    // its two ends are the range's two ends. A thumb that fills the track has nowhere to go.
    if (room > 0.0f) {
        const float grab = bar_.vertical ? shared_.grabY : shared_.grabX;
        bar_.position = geometry_.range / room * (along() - grab);
    }
    if (!bar_.vertical) lookChanged();
    clamp();
}

// The thumb's look falls back from pressed, so the bar repaints: otherwise a drag that ends
// with the pointer off the bar would leave the thumb drawn pressed, one move behind.
void BarPass::endDrag() {
    if (!bar_.dragging || !released()) return;
    shared_.held = 0;
    bar_.dragging = 0;
    bar_.thumbState = 0;
    lookChanged();
    clamp();
    placeThumb();
}

// The hit tests above use the thumb where the pass found it; the picture shows it where the
// pass leaves the position, so a page, an arrow step or a drag move shows at once.
void BarPass::settleThumb(float positionBefore) {
    const intptr_t drawnOffset = bar_.thumbOffset;
    clamp();
    placeThumb();
    if (bar_.position != positionBefore || bar_.thumbOffset != drawnOffset) lookChanged();
}

void BarPass::resetArrow(uint8_t& state, bool evenWhileHeld) {
    if (state > 0 && (evenWhileHeld || !shared_.held)) {
        state = 0;
        lookChanged();
    }
}

void BarPass::arrowUnderPointer(uint8_t& state, float direction) {
    if (shared_.held) return;
    state = 1;
    lookChanged();
    if (pressed()) {
        shared_.held = 1;
        bar_.position += direction * bar_.step;
        clamp();
        state = 2;
    }
}

void BarPass::firstArrow() {
    const float end = margin() + static_cast<float>(geometry_.button);
    if (Between(0.0f, along(), end) && acrossInside()) {
        arrowUnderPointer(bar_.firstArrowState, -1.0f);
    } else {
        resetArrow(bar_.firstArrowState, bar_.vertical != 0);
    }
}

void BarPass::secondArrow() {
    const auto button = static_cast<float>(geometry_.button);
    const float start = static_cast<float>(geometry_.inner) - button + margin();
    if (Between(start, along(), geometry_.length - margin()) && acrossInside()) {
        arrowUnderPointer(bar_.secondArrowState, 1.0f);
    } else {
        resetArrow(bar_.secondArrowState, false);
    }
}

}  // namespace

const ScrollBarSkin& ScrollBarSkinOf(const ScrollBar& bar) {
    return bar.skin ? *bar.skin : kNoSkin;
}

ScrollBarGeometry ScrollBarMeasure(const ScrollBar& bar, float width, float height) {
    const ScrollBarSkin& skin = ScrollBarSkinOf(bar);
    // A bar shorter than twice its thickness is laid out as if it were that long.
    if (bar.vertical && 2 * width > height) height = 2 * width;
    if (!bar.vertical && 2 * height > width) width = 2 * height;

    ScrollBarGeometry g{};
    g.length = bar.vertical ? height : width;
    g.thickness = bar.vertical ? width : height;
    const auto margin = static_cast<float>(skin.margin);
    g.button = tk::Round(g.thickness - 2 * margin);
    g.inner = tk::Round(g.length - 2 * margin);
    g.track = g.length - 2 * margin - 2 * static_cast<float>(g.button);

    // The content less the view: at the largest position the content's last pixel shows.
    if (bar.viewLength >= 0) {
        g.view = bar.viewLength;
        g.range = bar.total - bar.viewLength;
        return g;
    }
    g.view = g.length;
    const uint8_t otherShown = bar.vertical ? bar.horizontalShown : bar.verticalShown;
    g.range = bar.total - g.length - static_cast<float>(skin.edge);
    if (!otherShown) g.range -= static_cast<float>(skin.thickness);
    return g;
}

namespace {

void RunPass(intptr_t bar, intptr_t kind, UINT message, intptr_t wheelNotches) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    const intptr_t owner = record->owner;
    const bool notify = BarPass(*record, kind, wheelNotches).run(message);
    ScrollBarTellValue(bar);
    // The owner's scroll callback may free the bar: from here on only handles are used.
    if (notify) ScrollAreaLayout(owner, ScrollAreaScrolled);
    HWND window = tk::GadgetID(bar);
    if (window && !IsWindowEnabled(window)) ScrollBarBlur(bar, 2);
}

}  // namespace

void ScrollBarUpdate(intptr_t bar, intptr_t kind, UINT message) {
    // A wheel message from code scrolls by the whole notches of the current input.
    const intptr_t notches =
        message == WM_MOUSEWHEEL ? tk::GetGadgetAttribute(bar, tk::Attribute::WheelDelta) : 0;
    RunPass(bar, kind, message, notches);
}

void ScrollBarTurnWheel(intptr_t bar, int delta) {
    ScrollBar* record = ScrollBarFromHandle(bar);
    if (!record) return;
    const intptr_t notches = ScrollBarWheelSumAdd(record->wheel, delta);
    RunPass(bar, UpdateQuiet, WM_MOUSEWHEEL, notches);
}
