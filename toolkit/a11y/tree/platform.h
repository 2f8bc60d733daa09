// The platform layer as the providers see it: one at most runs, and it turns the events of
// accessible.h into the platform's own. Internal to toolkit/a11y.
#pragma once

#include "toolkit/accessible.h"

namespace tk::a11y::detail {

class Platform {
  public:
    virtual ~Platform() = default;
    virtual void providerGone(Provider& gone) = 0;
    virtual void stateChanged(Provider& source, State state, bool on) = 0;
    virtual void selectionChanged(Provider& table) = 0;
    virtual void activeDescendantChanged(Provider& container, Provider& descendant) = 0;
    virtual void rowsInserted(Provider& table, int row, int count) = 0;
    virtual void rowsDeleted(Provider& table, int row, int count) = 0;
    virtual void nameChanged(Provider& source) = 0;
    virtual void valueChanged(Provider& source) = 0;
    virtual void childrenChanged(Provider& parent) = 0;
    virtual void textInserted(Provider& source, int position, int count,
                              const std::string& text) = 0;
    virtual void textDeleted(Provider& source, int position, int count,
                             const std::string& text) = 0;
    virtual void caretMoved(Provider& source, int offset) = 0;
    // A top-level window's provider became the active window, or stopped being it.
    virtual void windowActivated(Provider& window, bool active) = 0;
};

Platform* CurrentPlatform();
void SetPlatform(Platform* platform);

// The application: its frames are the shown top-level windows.
Provider& ApplicationProvider();
// The focus moved from a window in one top-level window to one in another (either null): the
// first is deactivated, the second activated.
void TopLevelFocusMoved(HWND from, HWND to);
// Drops the frames of windows that are gone (and all of them when the toolkit has stopped).
void PruneFrames();
void ForgetFrames();

}  // namespace tk::a11y::detail
