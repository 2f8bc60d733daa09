// The text field as assistive technology sees it: a single-line text whose characters, caret
// and selection a client reads and edits, and whose changes it hears as they happen. Internal
// to the toolkit.
#pragma once

#include <cstddef>
#include <string>

#include "toolkit/core/window.h"
#include "toolkit/winapi.h"

namespace tk::detail {

// The answer to WM_GETPROVIDER: the field's provider, made on the first question.
LRESULT TextFieldProvide(HWND field);

// The text and caret before a message or an edit; tellClients reports what changed since to a
// client that has seen the field (nothing is copied while none has).
class TextFieldWatch {
  public:
    explicit TextFieldWatch(const Window& field);
    void tellClients(Window& field) const;

  private:
    bool watched_ = false;
    std::string text_;
    size_t caret_ = 0;
};

}  // namespace tk::detail
