// The clipboard's text: the system clipboard on a display (SDL's on the SDL backend), a
// clipboard of the process's own where there is none (headless), so that copy and paste work
// alike everywhere. Texts are UTF-8. User-interface thread only: elsewhere, and while the
// toolkit is not running, setting does nothing and reading gives "".
#pragma once

#include <string>
#include <string_view>

namespace tk {

void SetClipboardText(std::string_view utf8);
// The text on the clipboard, "" when it holds none.
std::string GetClipboardText();

}  // namespace tk
