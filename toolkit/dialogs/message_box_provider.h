// The message box as assistive technology sees it: an alert named by its title, whose message
// is a label and whose buttons are push buttons that answer the box when clicked. Internal to
// the toolkit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/accessible.h"
#include "toolkit/dialogs/message_box_layout.h"

namespace tk::detail {

struct MessageBoxParts {
    HWND frame = nullptr;  // the box's top-level window
    HWND face = nullptr;   // the canvas that holds the focus while the box is open
    const MessageBoxLayout* layout = nullptr;
    std::string text;                 // the message as the program gave it
    std::function<void(int)> answer;  // answers the box, as a click on a button does
};

std::unique_ptr<a11y::Provider> MakeMessageBoxProvider(MessageBoxParts parts);

}  // namespace tk::detail
