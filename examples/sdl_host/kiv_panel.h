// What Kiv shows in the panel: one top-level window filling Kiv's screen, with a control of a
// few hundred editable rows in it that fills the window at every size. A right click on a row
// asks about it in a message box.
#pragma once

#include <cstdint>

#include "control/kiv.h"
#include "scrolling/scrollbar_skin.h"
#include "toolkit/basics.h"

namespace sdl_host {

class KivPanel {
  public:
    // Opens the window and the control, of the panel's size.
    bool open(int width, int height);
    // The window changed size (EventSizeWindow): the control fills it again.
    void fit();
    // Closes them.
    void close();
    HWND window() const;

  private:
    tk::WindowNumber window_ = 0;
    intptr_t control_ = 0;
    KivSkin skin_{};
    ScrollBarSkin barSkin_{};
};

}  // namespace sdl_host
