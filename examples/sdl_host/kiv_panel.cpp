#include "kiv_panel.h"

#include <string>
#include <vector>

#include "control/kiv_skin.h"
#include "scrolling/scrollbar.h"
#include "skins/sheets.h"
#include "toolkit/dialog.h"
#include "toolkit/gadgets.h"
#include "toolkit/scale.h"

namespace sdl_host {
namespace {

constexpr int Rows = 300;
constexpr intptr_t ControlFlags =
    KivFlagRowSelect | KivFlagColumnLines | KivFlagGridLines | KivFlagEditable;
// Position of "Note" in the order of the KivAddColumn calls; change both together.
constexpr intptr_t NoteColumn = 2;

// Tabs separate the cells, and the last one leaves the note empty: row 30 gives "Item 30", then
// 1110 % 1000 = 110.
std::string RowText(int i) {
    return "Item " + std::to_string(i) + "\t" + std::to_string(i * 37 % 1000) + "\t";
}

// A right click asks, from inside the control's callback, and notes the answer in the row.
void OnItem(intptr_t, KivItem* row, intptr_t, intptr_t kind) {
    if (kind != KivEventRightDown || !row) return;
    const std::string name = KivGetCellText(row, 0);
    // The row is used again after the answer, so it must not be deleted while the box is open.
    const int answer = tk::MessageRequester("Kiv in an SDL host", "Mark \"" + name + "\"?",
                                            tk::MessageBoxYesNo | tk::MessageBoxIconQuestion);
    KivSetCellText(row, NoteColumn, answer == tk::AnswerYes ? "marked" : "");
}

std::string OnEdit(intptr_t, KivItem*, intptr_t, const std::string&, const std::string& newText,
                   intptr_t) {
    return newText;
}

}  // namespace

bool KivPanel::open(int width, int height) {
    // The skins carry the sheets drawn at the scale windows open at, so they are sharp there.
    const EmbeddedSheet sheet = ControlSheet();
    const std::vector<ScaledSheet> sheets = ScaledSheetsFor(SheetKind::Control, tk::DefaultScale());
    skin_ = KivSkinCreateScaled(sheet.data, sheet.size, sheets.data(), sheets.size());
    const EmbeddedSheet barSheet = LightScrollBarSheet();
    const std::vector<ScaledSheet> barSheets =
        ScaledSheetsFor(SheetKind::LightScrollBar, tk::DefaultScale());
    barSkin_ =
        ScrollBarSkinCreateScaled(barSheet.data, barSheet.size, barSheets.data(), barSheets.size());
    window_ = tk::OpenWindow(tk::Any, 0, 0, width, height, "Kiv", 0);
    if (window_ == 0) return false;
    control_ =
        KivCreate(-1, 0, 0, width, height, 0, skin_, &barSkin_, ControlFlags, &OnItem, nullptr, 0);
    if (!KivFromHandle(control_)) return false;
    KivSetEditCallback(control_, &OnEdit);
    KivAddColumn(control_, "Item", 40, KivColumnEditable, 0);
    KivAddColumn(control_, "Value", 25, 0, 0);
    KivAddColumn(control_, "Note", 35, 0, 0);
    for (int i = 0; i < Rows; ++i)
        KivAddItem(control_, -1, RowText(i), nullptr, 0);
    KivUpdate(control_, 1, 0, 0);
    return true;
}

void KivPanel::fit() {
    if (window_ == 0 || control_ == 0) return;
    tk::ResizeGadget(control_, 0, 0, tk::WindowWidth(window_), tk::WindowHeight(window_));
}

HWND KivPanel::window() const {
    return tk::WindowID(window_);
}

void KivPanel::close() {
    // Closing the window frees the control inside it.
    if (window_ != 0) tk::CloseWindow(window_);
    window_ = 0;
    control_ = 0;
    // Freed after the window, since the control uses this skin for as long as it lives.
    ScrollBarSkinFree(&barSkin_);
    // The pieces cut for the control's skin and its font go with tk::Shutdown.
    skin_ = KivSkin{};
}

}  // namespace sdl_host
