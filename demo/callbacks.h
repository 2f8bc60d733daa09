// The demo's answers to the control's three callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "control/kiv.h"

// A right double click shows the cell's text.
void DemoItemCallback(intptr_t control, KivItem* row, intptr_t columnIndex, intptr_t kind);

// The group row's buttons: id 1 lists the row's descendants, id 2 locks or unlocks them and
// swaps its own image. Returns 1 for those two (the control then lays itself out anew), the id
// for any other button.
intptr_t DemoWidgetCallback(intptr_t control, KivItem* row, intptr_t columnIndex,
                            KivCellWidget* widget, intptr_t id);

// Enter keeps the typed text; leaving the field asks whether to keep it.
std::string DemoEditCallback(intptr_t control, KivItem* row, intptr_t columnIndex,
                             const std::string& oldText, const std::string& newText,
                             intptr_t reason);
