#include "platform/forms/Messages.h"

#include <string>
#include <unordered_map>

namespace halvix {

namespace {

// Procedures and windows by their ids. Ids are never reused, so a stale one is an error,
// never another object's procedure.
struct TWindowTables {
    std::unordered_map<WNDPROC, TWndMethod> Procs;
    std::unordered_map<HWND, WNDPROC> Windows;
    WNDPROC NextProc = 0x1000;
    HWND NextWindow = 0x10;
};

TWindowTables& Tables() {
    static TWindowTables tables;
    return tables;
}

[[noreturn]] void NoWindow(HWND window) {
    throw EWindowError("Invalid window handle " + std::to_string(window));
}

WNDPROC& ProcOf(HWND window) {
    auto it = Tables().Windows.find(window);
    if (it == Tables().Windows.end()) NoWindow(window);
    return it->second;
}

void CheckIndex(int index) {
    if (index != GWL_WNDPROC) throw EWindowError("Unsupported window long index " + std::to_string(index));
}

} // namespace

WNDPROC MakeObjectInstance(TWndMethod Method) {
    WNDPROC proc = Tables().NextProc++;
    Tables().Procs.emplace(proc, std::move(Method));
    return proc;
}

void FreeObjectInstance(WNDPROC Proc) { Tables().Procs.erase(Proc); }

WNDPROC GetWindowProc(HWND Window) { return ProcOf(Window); }

WNDPROC SetWindowProc(HWND Window, WNDPROC Proc) {
    WNDPROC& current = ProcOf(Window);
    WNDPROC previous = current;
    current = Proc;
    return previous;
}

LRESULT CallWindowProc(WNDPROC Proc, HWND /*Window: the procedure knows its own*/, UINT Msg, WPARAM WParam,
                       LPARAM LParam) {
    auto it = Tables().Procs.find(Proc);
    if (it == Tables().Procs.end()) throw EWindowError("Invalid window procedure " + std::to_string(Proc));
    TMessage message{Msg, WParam, LParam, 0};
    // A copy: the procedure may release itself while it runs (an unhooking hook does).
    TWndMethod method = it->second;
    method(message);
    return message.Result;
}

LRESULT SendMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return CallWindowProc(ProcOf(Window), Window, Msg, WParam, LParam);
}

bool IsWindow(HWND Window) { return Tables().Windows.count(Window) != 0; }

LONG_PTR GetWindowLongA(HWND Window, int Index) {
    CheckIndex(Index);
    return GetWindowProc(Window);
}

LONG_PTR SetWindowLongA(HWND Window, int Index, LONG_PTR Value) {
    CheckIndex(Index);
    return SetWindowProc(Window, Value);
}

LRESULT CallWindowProcA(WNDPROC Proc, HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    return CallWindowProc(Proc, Window, Msg, WParam, LParam);
}

HWND AllocateWindowHandle(WNDPROC InitialProc) {
    HWND window = Tables().NextWindow++;
    Tables().Windows.emplace(window, InitialProc);
    return window;
}

void ReleaseWindowHandle(HWND Window) { Tables().Windows.erase(Window); }

} // namespace halvix
