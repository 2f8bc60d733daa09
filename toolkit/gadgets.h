// Top-level windows and numbered child controls (canvas, container, text field).
//
// Every child control has a number (tk::Gadget) and a native window (HWND, see winapi.h) whose
// control identifier is that number. Creation functions take a number to use, or Any: then
// the toolkit chooses a fresh number (a large one, never reused, so it never meets the small
// numbers an application picks) and returns it. A given number (0 or more) is used as is; a
// live control that already has it is freed first. A new control goes into the current child
// list (below), on top of its siblings, visible and enabled; creation fails (returns 0) when
// there is no current list or the number is negative and not Any.
//
// Functions given a number that is not a live control do nothing and return 0 (or an empty
// value); freeing twice is harmless.
//
// All functions run on the user-interface thread.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/basics.h"
#include "toolkit/winapi.h"

// Xlib (<X11/Xlib.h>, also through <SDL_syswm.h>) defines None as a macro; the enumerators
// named None keep their name here whichever header came first.
#pragma push_macro("None")
#undef None

namespace tk {

// ---------------------------------------------------------------------------------------------
// Top-level windows

// Flags of OpenWindow: WindowCentred, plus the Windows style bits WS_CAPTION, WS_SYSMENU,
// WS_THICKFRAME (sizable) and WS_MAXIMIZEBOX. The demo passes 0xCD0001.
constexpr uint32_t WindowCentred = 0x1;

// Opens a top-level window whose client area is width x height at (x, y) on the screen (or
// centred with WindowCentred). New child controls go into it until another child list is
// chosen. Returns the window number (a fresh one for Any; a given number closes a window that
// has it first), 0 on failure. Its default procedure queues EventSizeWindow on WM_SIZE and
// EventCloseWindow on WM_CLOSE (the close button); it does not close itself.
WindowNumber OpenWindow(WindowNumber number, int x, int y, int width, int height,
                        std::string_view title, uint32_t flags);
// Destroys the window and everything in it (WM_DESTROY / WM_NCDESTROY as for FreeGadget).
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
void SetWindowTitle(WindowNumber window, std::string_view title);

// ---------------------------------------------------------------------------------------------
// The child list that receives new child controls

// Makes `parent` (a top-level window or a container) the list that receives new child controls
// and returns the previous one (0 for none). With 0 it only returns the current list; with a
// window that cannot hold children it changes nothing and returns 0. Creating a container
// does not open its list; OpenWindow makes the new window the current list.
HWND UseGadgetList(HWND parent);
// Pushes the current list and makes the container's list current; CloseGadgetList pops back
// to the list before it (nothing to pop: nothing happens). A list whose window is destroyed
// becomes "none".
void OpenGadgetList(Gadget container);
void CloseGadgetList();

// ---------------------------------------------------------------------------------------------
// Child controls

constexpr int Ignore = INT_MIN;  // ResizeGadget / ResizeWindow: keep this value

// Canvas flags.
constexpr uint32_t CanvasKeyboard = 0x1;  // takes the keyboard focus when pressed
// Gets typed text (WM_CHAR) while it has the focus, on every backend, as a text field does.
constexpr uint32_t CanvasText = 0x2;

// Container border styles.
enum class Border { None, Flat, Raised, Single, Sunken };
// Border thickness in pixels: None 0, Flat 1, Raised 2, Single 1, Sunken 2. The client area of
// a container lies inside its border; GadgetWidth/GadgetHeight give the outer size.
int BorderWidth(Border border);

// Text field flags.
constexpr uint32_t StringBorderless = 0x1;

// A canvas: an owner-drawn child with its own opaque drawing surface (CanvasOutput in
// surface.h), white when created. Resizing it makes a new surface that keeps the pixels where
// old and new size overlap and is white elsewhere (a painter still open on the old surface
// draws into the old one). It asks for double clicks, and its default procedure queues a
// gadget event (EventFromGadget, see events.h for the kinds) for WM_MOUSEMOVE,
// WM_LBUTTONDOWN / UP / DBLCLK, WM_RBUTTONDOWN / UP / DBLCLK, WM_MOUSEWHEEL, WM_KEYDOWN / UP and
// WM_MOUSELEAVE. With CanvasKeyboard it is a tab stop and takes the focus when pressed.
Gadget CanvasGadget(Gadget number, int x, int y, int width, int height, uint32_t flags = 0);
// A container of other child controls; the compositor fills its client area with its
// background colour (COLOR_BTNFACE unless set) and draws its border.
Gadget ContainerGadget(Gadget number, int x, int y, int width, int height,
                       Border border = Border::None);
// A single-line text field (with StringBorderless no border, else a sunken one). Its default
// procedure edits the text: typing (WM_CHAR), Backspace, Delete, Home, End, Left, Right,
// Ctrl+Left and Ctrl+Right by words, Shift with those for selection, Ctrl+A, Ctrl+C, Ctrl+X and
// Ctrl+V through the clipboard (clipboard.h; a paste takes the clipboard's first line), a press
// to place the caret (Shift extends), a drag to select and a double click to select a word;
// each edit queues EventTypeChange. The text scrolls horizontally to keep the caret visible.
// It takes the focus when pressed. The caret starts before the first character; given the
// focus (SetActiveGadget), the field selects its whole text, so that typing replaces it, while
// a press that focuses it places the caret, and a focus that comes back after a message box
// finds the selection as it was.
Gadget StringGadget(Gadget number, int x, int y, int width, int height, std::string_view text,
                    uint32_t flags = 0);

// Destroys the control and its children (WM_DESTROY, then WM_NCDESTROY, to each; see
// winapi.h for the order). The focus leaves a destroyed control with WM_KILLFOCUS first.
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

// Hiding takes the focus away from the control and anything in it (WM_KILLFOCUS); showing
// it repaints it (WM_ERASEBKGND from the event loop).
void HideGadget(Gadget gadget, bool hide);
// Sends WM_ENABLE to the control when its state changes. A disabled control and everything in
// it take no input and lose the focus.
void DisableGadget(Gadget gadget, bool disable);
// Gives the control the keyboard focus (WM_KILLFOCUS to the old, WM_SETFOCUS to the new); Any
// takes the focus away. Hidden and disabled controls cannot take it.
void SetActiveGadget(Gadget gadget);
Gadget GetActiveGadget();  // Any when no child control has the focus

intptr_t GetGadgetData(Gadget gadget);
void SetGadgetData(Gadget gadget, intptr_t value);

// Back: the background of containers and text fields; Front: the text colour of text fields.
// Alpha is ignored when drawn (system colours have alpha 0).
enum class ColourKind { Back, Front };
void SetGadgetColor(Gadget gadget, ColourKind which, Colour colour);
Colour GetGadgetColor(Gadget gadget, ColourKind which);

void SetGadgetFont(Gadget gadget, Font font);  // 0: the toolkit's default font
Font GetGadgetFont(Gadget gadget);
// A text field's text; SetGadgetText puts the caret at the start and queues no event.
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
constexpr intptr_t CursorBusy = 4;  // working, and still answering
constexpr intptr_t CursorDenied = 5;
constexpr intptr_t CursorSizeAll = 6;
constexpr intptr_t CursorLeftRight = 7;
// Canvases only; 0 for anything else. WheelDelta describes the input being dispatched, or the
// last wheel input outside input dispatch.
void SetGadgetAttribute(Gadget gadget, Attribute attribute, intptr_t value);
intptr_t GetGadgetAttribute(Gadget gadget, Attribute attribute);

// A cursor every window shows while it is set, over each window's own (CursorBusy while the
// program works through something long); -1 gives each window its own cursor back.
void SetOverrideCursor(intptr_t cursor);

}  // namespace tk

#pragma pop_macro("None")
