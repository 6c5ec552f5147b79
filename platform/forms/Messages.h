// Window messages and replaceable message procedures, in the style of the original
// platform. Every window handle has a current message procedure; a procedure is a value
// (WNDPROC) that can be read, replaced and called on, so code can hook a window by saving
// its procedure, installing its own, and passing messages on to the saved one.
// MakeObjectInstance turns a method of an object into such a procedure and
// FreeObjectInstance releases it. Calling a released or unknown procedure, or a window
// that no longer exists, raises EWindowError instead of jumping anywhere.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Exception.h"

namespace halvix {

using HWND = std::uintptr_t; // 0: no window
using UINT = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using WNDPROC = LONG_PTR; // 0: no procedure

constexpr UINT WM_CLOSE = 16;
constexpr int GWL_WNDPROC = -4;

// One message as a method-style procedure sees it: the message, its two parameters and
// the result that the procedure fills in.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using TWndMethod = std::function<void(TMessage& message)>;

class EWindowError : public Exception {
public:
    using Exception::Exception;
};

// Makes a message procedure that calls method; valid until released.
WNDPROC MakeObjectInstance(TWndMethod method);
void FreeObjectInstance(WNDPROC proc);

// The window's current procedure, and its replacement (returning the previous one).
WNDPROC GetWindowProc(HWND window);
WNDPROC SetWindowProc(HWND window, WNDPROC proc);
// Passes a message to a procedure for a window and gives its result.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers a message to a window through its current procedure.
LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
bool IsWindow(HWND window);

// The same under the original platform's names; GWL_WNDPROC is the only index.
LONG_PTR GetWindowLongA(HWND window, int index);
LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The window table, for the windowed controls that own the handles: a new handle starts
// with the given procedure; a destroyed handle is forgotten.
HWND AllocateWindowHandle(WNDPROC initialProc);
void ReleaseWindowHandle(HWND window);

} // namespace halvix
