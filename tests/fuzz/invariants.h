// The control's invariants, checked by the fuzzer after every step and whenever a callback is
// called. A violation is printed and aborts the process, so that libFuzzer keeps the input.
#pragma once

#include "control/kiv.h"
#include "tests/fuzz/registry.h"

namespace kivfuzz {

// The compiler checks Fail's format against its arguments. mingw-w64's printf checks follow
// Microsoft's C library, which lacks %zu; its gnu_printf ones follow the C standard, as the
// library the program links (MinGW's own stdio) does. clang knows only printf.
#if defined(__MINGW32__) && !defined(__clang__)
#define KIVFUZZ_PRINTF(format_index, first_argument) \
    __attribute__((format(gnu_printf, format_index, first_argument)))
#else
#define KIVFUZZ_PRINTF(format_index, first_argument) \
    __attribute__((format(printf, format_index, first_argument)))
#endif

// Prints the message and aborts.
[[noreturn]] void Fail(const char* format, ...) KIVFUZZ_PRINTF(1, 2);

// The records and their links: rows in items and in exactly one parent's children, no cycles,
// cells for every column, references (selection, dragged row and column, widgets) only to live
// records, the selection's rows live and its anchor selected, fade level, mode and button in
// range.
void CheckModel(const KivControl& control);

// Between steps, nothing of a pass is left over, and the control holds exactly the rows,
// columns and widgets the fuzzer knows to be alive.
void CheckAtRest(const KivControl& control, const Registry& registry);

// Under KivFlagLargeTree, from the first pass on, the kept layout holds exactly the laid-out rows,
// in display order and each with its level, and its offsets add up the rows' heights.
void CheckKeptLayout(KivControl& control);

// The selection as the public readings give it: KivIsSelected agrees with the rows' flags under
// multiple selection and names at most one row without it; KivCollectSelected gives exactly the
// selected rows, each once.
void CheckSelectionReadings(KivControl& control);

// editGadget is -1 exactly when the control's scroll area holds no edit field, and otherwise
// the one field it holds, a live field that names this control.
void CheckEditField(const KivControl& control);

}  // namespace kivfuzz
