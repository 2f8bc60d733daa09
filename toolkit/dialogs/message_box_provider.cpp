/*
 * Presents an open message box as a two-level accessibility tree: an alert, with the message label
 * as child 0 and the buttons after it. The alert owns its children and the MessageBoxParts; the
 * children hold a reference back to it and read text, labels and rectangles through it on each
 * query. The layout is only pointed to, so it must outlive the provider. Window titles and
 * positions are looked up anew each time, so they follow a box that moves.
 */
#include "toolkit/dialogs/message_box_provider.h"

#include <vector>

#include "toolkit/a11y/tree/platform.h"
#include "toolkit/core/state.h"
#include "toolkit/core/window.h"

namespace tk::detail {
namespace {

using a11y::Provider;
using a11y::Role;
using a11y::ScreenRect;

constexpr uint32_t kShown =
    a11y::StateEnabled | a11y::StateSensitive | a11y::StateShowing | a11y::StateVisible;

class AlertProvider;

// A part of the box: the label or a button, placed by the layout in the box's client area.
class PartProvider final : public Provider {
  public:
    PartProvider(AlertProvider& box, int button) : box_(box), button_(button) {}
    Role role() const override { return button_ < 0 ? Role::Label : Role::PushButton; }
    std::string name() const override;
    uint32_t states() const override {
        return kShown | (button_ < 0 ? 0u : uint32_t{a11y::StateFocusable});
    }
    uint32_t interfaces() const override {
        return a11y::InterfaceComponent | (button_ < 0 ? 0u : uint32_t{a11y::InterfaceAction});
    }
    Provider* parent() const override;
    // The label's -1 becomes 0 and the first button's 0 becomes 1, matching the order in
    // AlertProvider::child.
    int indexInParent() override { return button_ + 1; }
    bool extents(ScreenRect& out) override;
    std::vector<std::string> actions() override {
        return button_ < 0 ? std::vector<std::string>{} : std::vector<std::string>{"click"};
    }
    bool doAction(int index) override;

  private:
    AlertProvider& box_;
    int button_;  // -1: the label
};

class AlertProvider final : public Provider {
  public:
    explicit AlertProvider(MessageBoxParts parts) : parts_(std::move(parts)) {
        // Calling an empty std::function throws, so a missing callback becomes one that does
        // nothing and doAction needs no check.
        parts_.answer = parts_.answer ? parts_.answer : [](int) {};
        label_ = std::make_unique<PartProvider>(*this, -1);
        // One provider for each button present now. They index the layout's buttons unchecked
        // later, so that list must not shrink while the provider lives.
        for (size_t i = 0; i < parts_.layout->buttons.size(); ++i)
            buttons_.push_back(std::make_unique<PartProvider>(*this, static_cast<int>(i)));
    }
    // The parts before the box, whose object they name as their parent.
    ~AlertProvider() override {
        buttons_.clear();
        label_.reset();
    }
    const MessageBoxParts& parts() const { return parts_; }

    Role role() const override { return Role::Alert; }
    std::string name() const override {
        const Window* w = FindWindow(parts_.frame);
        return w ? w->text : std::string();
    }
    uint32_t states() const override {
        uint32_t s = kShown | a11y::StateModal;
        const ToolkitState* state = Ui();
        // Active only while the focus is on the frame or somewhere inside it.
        if (state && state->focus && IsInSubtree(state->focus, parts_.frame))
            s |= a11y::StateActive;
        return s;
    }
    uint32_t interfaces() const override {
        return a11y::InterfaceComponent | a11y::InterfaceWindow;
    }
    Provider* parent() const override { return &a11y::detail::ApplicationProvider(); }
    int indexInParent() override { return a11y::IndexInParent(*this); }
    int childCount() override { return static_cast<int>(buttons_.size()) + 1; }
    Provider* child(int index) override {
        if (index == 0) return label_.get();
        const auto i = static_cast<size_t>(index - 1);
        // With two buttons, index 2 gives the second and index 3 gives null. The index > 0 test
        // turns away negative indices, which the cast has made huge.
        return index > 0 && i < buttons_.size() ? buttons_[i].get() : nullptr;
    }
    bool extents(ScreenRect& out) override {
        const Window* w = FindWindow(parts_.frame);
        if (!w) return false;
        out = {w->x, w->y, w->width, w->height};
        return true;
    }

  private:
    MessageBoxParts parts_;
    std::unique_ptr<PartProvider> label_;
    std::vector<std::unique_ptr<PartProvider>> buttons_;
};

std::string PartProvider::name() const {
    const MessageBoxParts& parts = box_.parts();
    // The message as given, without the line breaks and the "..." that the layout may have put in.
    if (button_ < 0) return parts.text;
    return parts.layout->buttons[static_cast<size_t>(button_)].label;
}

Provider* PartProvider::parent() const {
    return &box_;
}

bool PartProvider::extents(ScreenRect& out) {
    const MessageBoxParts& parts = box_.parts();
    const Window* w = FindWindow(parts.frame);
    if (!w) return false;
    const MessageBoxLayout& layout = *parts.layout;
    // The label reports the whole message area, icon included, not just the lines of text.
    BoxRect r = layout.messageArea;
    if (button_ >= 0) r = layout.buttons[static_cast<size_t>(button_)].rect;
    // Layout rectangles are relative to the box: a button at (20, 80) in a frame at (100, 50) is
    // reported at (120, 130).
    out = {w->x + r.x, w->y + r.y, r.width, r.height};
    return true;
}

// Answering only marks the box done: its loop closes it once the client's call is answered.
bool PartProvider::doAction(int index) {
    if (button_ < 0 || index != 0) return false;
    // Passes the button's answer code, not its index.
    box_.parts().answer(box_.parts().layout->buttons[static_cast<size_t>(button_)].answer);
    return true;
}

}  // namespace

std::unique_ptr<a11y::Provider> MakeMessageBoxProvider(MessageBoxParts parts) {
    return std::make_unique<AlertProvider>(std::move(parts));
}

}  // namespace tk::detail
