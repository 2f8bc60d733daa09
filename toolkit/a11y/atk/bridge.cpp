// The ATK layer: AtkUtil's root is the application provider, the AT-SPI bridge carries it to
// the accessibility bus, and the toolkit's wait serves GLib's main context the bridge runs on.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/a11y/a11y.h"
#include "toolkit/core/loop_source.h"
#include "toolkit/core/state.h"

// After the toolkit's headers: GLib's TRUE and FALSE are macros that would rename theirs.
#include <atk-bridge.h>
#include <atk/atk.h>
#include <atspi/atspi.h>
#include <glib.h>

#include "toolkit/a11y/atk/atk_object.h"
#include "toolkit/a11y/tree/platform.h"

namespace tk::a11y {
namespace detail {
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// GLib's default main context, the one the bridge's D-Bus connection is attached to.
class MainContextSource final : public tk::detail::LoopSource {
  public:
    void prepare(std::vector<pollfd>& fds, int& timeoutMs) override {
        context_ = g_main_context_default();
        acquired_ = g_main_context_acquire(context_);
        if (!acquired_) return;
        g_main_context_prepare(context_, &priority_);
        gint timeout = -1;
        gint count = 0;
        while ((count = g_main_context_query(context_, priority_, &timeout, polled_.data(),
                                             static_cast<gint>(polled_.size()))) >
               static_cast<gint>(polled_.size()))
            polled_.resize(static_cast<size_t>(count));
        polled_.resize(static_cast<size_t>(count));
        for (const GPollFD& p : polled_)
            fds.push_back({p.fd, static_cast<short>(p.events), 0});
        if (timeout >= 0) timeoutMs = timeoutMs < 0 ? timeout : std::min(timeoutMs, timeout);
    }

    bool dispatch(const std::vector<pollfd>& fds, size_t first) override {
        if (!acquired_) return false;
        for (size_t i = 0; i < polled_.size() && first + i < fds.size(); ++i)
            polled_[i].revents = static_cast<gushort>(fds[first + i].revents);
        const bool ready = g_main_context_check(context_, priority_, polled_.data(),
                                                static_cast<gint>(polled_.size()));
        if (ready) g_main_context_dispatch(context_);
        g_main_context_release(context_);
        acquired_ = false;
        return ready;
    }

    void iterate() override { g_main_context_iteration(g_main_context_default(), FALSE); }

  private:
    GMainContext* context_ = nullptr;
    gboolean acquired_ = FALSE;
    gint priority_ = 0;
    std::vector<GPollFD> polled_ = std::vector<GPollFD>(8);
};

class AtkPlatform final : public Platform {
  public:
    void providerGone(Provider& gone) override { ForgetObject(gone); }
    void stateChanged(Provider& source, State state, bool on) override {
        if (AtkObject* object = ExistingObject(source))
            atk_object_notify_state_change(object, ToAtkState(state), on);
    }
    void selectionChanged(Provider& table) override {
        if (AtkObject* object = ExistingObject(table))
            g_signal_emit_by_name(object, "selection-changed");
    }
    void activeDescendantChanged(Provider& container, Provider& descendant) override {
        AtkObject* object = ExistingObject(container);
        if (!object) return;
        AtkObject* child = ObjectFor(&descendant);
        g_signal_emit_by_name(object, "active-descendant-changed", child);
        atk_object_notify_state_change(child, ATK_STATE_FOCUSED, TRUE);
    }
    void rowsInserted(Provider& table, int row, int count) override {
        if (AtkObject* object = ExistingObject(table))
            g_signal_emit_by_name(object, "row-inserted", row, count);
    }
    void rowsDeleted(Provider& table, int row, int count) override {
        if (AtkObject* object = ExistingObject(table))
            g_signal_emit_by_name(object, "row-deleted", row, count);
    }
    void nameChanged(Provider& source) override {
        if (AtkObject* object = ExistingObject(source))
            g_object_notify(G_OBJECT(object), "accessible-name");
    }
    void valueChanged(Provider& source) override {
        if (AtkObject* object = ExistingObject(source))
            g_object_notify(G_OBJECT(object), "accessible-value");
    }
    // The signals that carry the text: the bridge reads a deletion's text from them, after the
    // text is gone.
    void textInserted(Provider& source, int position, int count, const std::string& text) override {
        if (AtkObject* object = ExistingObject(source))
            g_signal_emit_by_name(object, "text-insert", position, count, text.c_str());
    }
    void textDeleted(Provider& source, int position, int count, const std::string& text) override {
        if (AtkObject* object = ExistingObject(source))
            g_signal_emit_by_name(object, "text-remove", position, count, text.c_str());
    }
    void caretMoved(Provider& source, int offset) override {
        if (AtkObject* object = ExistingObject(source))
            g_signal_emit_by_name(object, "text-caret-moved", offset);
    }
    // Made if need be: a window a client has not seen yet (a box that just opened) is the one
    // it most needs to hear of.
    void windowActivated(Provider& window, bool active) override {
        AtkObject* object = ObjectFor(&window);
        atk_object_notify_state_change(object, ATK_STATE_ACTIVE, active);
        if (ATK_IS_WINDOW(object))
            g_signal_emit_by_name(object, active ? "activate" : "deactivate");
    }
    void childrenChanged(Provider& parent) override {
        if (AtkObject* object = ExistingObject(parent))
            g_signal_emit_by_name(object, "children-changed::add", -1, nullptr);
    }
};

AtkObject* Root() {
    return ObjectFor(&ApplicationProvider());
}
const gchar* ToolkitName() {
    return "Kiv";
}
const gchar* ToolkitVersion() {
    return KIV_A11Y_VERSION;
}

struct Running {
    AtkPlatform platform;
    MainContextSource source;
};
Running* running = nullptr;

}  // namespace
}  // namespace detail

bool Start(std::string* why) {
    using namespace detail;
    const auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (running) return true;
    if (!tk::detail::Ui()) return fail("the toolkit is not running");
    if (Set("NO_AT_BRIDGE")) return fail("NO_AT_BRIDGE is set");
    // Without a session bus the bridge would try to start one itself.
    if (!Set("DBUS_SESSION_BUS_ADDRESS")) return fail("no session bus");
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = Root;
    util->get_toolkit_name = ToolkitName;
    util->get_toolkit_version = ToolkitVersion;
    g_type_class_unref(util);
    // The bridge, when it cannot reach the accessibility bus, keeps two strings it never frees:
    // the bus is asked for first, and the bridge takes the same connection (libatspi keeps it).
    if (!atspi_get_a11y_bus()) return fail("the accessibility bus cannot be reached");
    running = new Running();
    SetPlatform(&running->platform);
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        SetPlatform(nullptr);
        ForgetAllObjects();
        delete running;
        running = nullptr;
        return fail("the accessibility bus cannot be reached");
    }
    tk::detail::SetLoopSource(&running->source);
    return true;
}

void Stop() {
    using namespace detail;
    if (!running) return;
    tk::detail::SetLoopSource(nullptr);
    atk_bridge_adaptor_cleanup();
    SetPlatform(nullptr);
    ForgetAllObjects();
    ForgetFrames();
    delete running;
    running = nullptr;
}

}  // namespace tk::a11y
