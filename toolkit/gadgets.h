// Top-level windows and numbered child controls (canvas, container, text field).
//
// Every child control has a number (tk::Gadget) and a native window (HWND, see winapi.h) whose
// control identifier is that number. Functions given a number that is not a live control do
// nothing and return 0 (or an empty value); freeing twice is harmless.
//
// All functions run on the user-interface thread.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/basics.h"
#include "toolkit/winapi.h"

namespace tk {

// ---------------------------------------------------------------------------------------------
// Top-level windows

// Flags of OpenWindow: WindowCentred, plus the Windows style bits WS_CAPTION, WS_SYSMENU,
// WS_THICKFRAME (sizable) and WS_MAXIMIZEBOX. The demo passes 0xCD0001.
constexpr uint32_t WindowCentred = 0x1;

// Opens a top-level window whose client area is width x height at (x, y) on the screen (or
// centred with WindowCentred). New child controls go into it until another child list is
// chosen. Returns the window number (a fresh one for Any), 0 on failure.
WindowNumber OpenWindow(WindowNumber number, int x, int y, int width, int height,
                        std::string_view title, uint32_t flags);
void CloseWindow(WindowNumber window);
bool IsWindowNumber(WindowNumber window);
HWND WindowID(WindowNumber window);
int WindowWidth(WindowNumber window);   // client width
int WindowHeight(WindowNumber window);  // client height
int WindowX(WindowNumber window);       // client origin on the screen
int WindowY(WindowNumber window);
// Changes the client size (and position, unless Ignore); sends WM_SIZE and queues the
// size-changed event.
void ResizeWindow(WindowNumber window, int x, int y, int width, int height);
std::string GetWindowTitle(WindowNumber window);

// ---------------------------------------------------------------------------------------------
// The child list that receives new child controls

// Makes `parent` (a top-level window or a container) the list that receives new child controls
// and returns the previous one (0 for none).
HWND UseGadgetList(HWND parent);
// Pushes a container's child list; CloseGadgetList pops back to the list before it.
void OpenGadgetList(Gadget container);
void CloseGadgetList();

// ---------------------------------------------------------------------------------------------
// Child controls

constexpr int Ignore = INT_MIN;  // ResizeGadget / ResizeWindow: keep this value

// Canvas flags.
constexpr uint32_t CanvasKeyboard = 0x1;  // takes the keyboard focus when pressed

// Container border styles.
enum class Border { None, Flat, Raised, Single, Sunken };
// Border thickness in pixels: None 0, Flat 1, Raised 2, Single 1, Sunken 2. The client area of
// a container lies inside its border; GadgetWidth/GadgetHeight give the outer size.
int BorderWidth(Border border);

// Text field flags.
constexpr uint32_t StringBorderless = 0x1;

// A canvas: an owner-drawn child with its own opaque drawing surface, white when created. It
// asks for double clicks, and its default procedure turns pointer and key messages into
// gadget events (see events.h).
Gadget CanvasGadget(Gadget number, int x, int y, int width, int height, uint32_t flags = 0);
// A container of other child controls, filled with its background colour.
Gadget ContainerGadget(Gadget number, int x, int y, int width, int height,
                       Border border = Border::None);
// A single-line text field. Its default procedure edits the text (typing, Backspace, Delete,
// Home, End, arrows, Shift for selection, Ctrl+A) and scrolls it horizontally with the caret.
Gadget StringGadget(Gadget number, int x, int y, int width, int height, std::string_view text,
                    uint32_t flags = 0);

// Destroys the control and its children (WM_DESTROY, then WM_NCDESTROY, to each).
void FreeGadget(Gadget gadget);
bool IsGadget(Gadget gadget);
HWND GadgetID(Gadget gadget);
// The number of the control whose window is hwnd, or Any when there is none.
Gadget GadgetFromWindow(HWND hwnd);

// Position relative to the parent's client area, outer size. Sends WM_SIZE on a size change.
void ResizeGadget(Gadget gadget, int x, int y, int width, int height);
int GadgetX(Gadget gadget);
int GadgetY(Gadget gadget);
int GadgetWidth(Gadget gadget);
int GadgetHeight(Gadget gadget);

void HideGadget(Gadget gadget, bool hide);
// Sends WM_ENABLE to the control when its state changes.
void DisableGadget(Gadget gadget, bool disable);
// Gives the control the keyboard focus (WM_KILLFOCUS to the old, WM_SETFOCUS to the new).
void SetActiveGadget(Gadget gadget);
Gadget GetActiveGadget();  // Any when no child control has the focus

intptr_t GetGadgetData(Gadget gadget);
void SetGadgetData(Gadget gadget, intptr_t value);

enum class ColourKind { Back, Front };
void SetGadgetColor(Gadget gadget, ColourKind which, Colour colour);
Colour GetGadgetColor(Gadget gadget, ColourKind which);

void SetGadgetFont(Gadget gadget, Font font);  // 0: the toolkit's default font
std::string GetGadgetText(Gadget gadget);
void SetGadgetText(Gadget gadget, std::string_view text);

// Canvas attributes.
enum class Attribute {
    Cursor,      // get and set: a cursor value below
    WheelDelta,  // get: wheel rotation of the current input, in notches (delta / 120,
                 // truncated towards zero), positive away from the user
};
constexpr intptr_t CursorArrow = 0;
constexpr intptr_t CursorHand = 3;
constexpr intptr_t CursorDenied = 5;
constexpr intptr_t CursorSizeAll = 6;
constexpr intptr_t CursorLeftRight = 7;
void SetGadgetAttribute(Gadget gadget, Attribute attribute, intptr_t value);
intptr_t GetGadgetAttribute(Gadget gadget, Attribute attribute);

}  // namespace tk
