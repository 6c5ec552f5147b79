/*
 * Provides window handles and window procedures in the manner of the Windows calls, as numbers
 * looked up in two tables. MakeObjectInstance gives a method an id, AllocateWindowHandle ties a
 * window to such an id, and SendMessage goes from window to id to method. A hook puts its own id
 * in with SetWindowProc, keeps the one returned and forwards messages to it through
 * CallWindowProc.
 */
#include "platform/forms/Messages.h"

#include <string>
#include <unordered_map>

namespace halvix {

namespace {

// Procedures and windows by their ids. Ids are never reused, so a stale one is an error,
// never another object's procedure.
struct TWindowTables {
    std::unordered_map<WNDPROC, TWndMethod> Procs;
    // Windows lead to ids, not to methods, so a window's procedure can be swapped without touching
    // Procs.
    std::unordered_map<HWND, WNDPROC> Windows;
    WNDPROC NextProc = 0x1000;
    HWND NextWindow = 0x10;
};

TWindowTables& Tables() {
    // Built on first use, so it is ready even for a call made while other static objects are being
    // initialised.
    static TWindowTables tables;
    return tables;
}

[[noreturn]] void NoWindow(HWND window) {
    throw EWindowError("Invalid window handle " + std::to_string(window));
}

// Returns a reference into the table, so that SetWindowProc can write through it; it holds until
// the window is released.
WNDPROC& ProcOf(HWND window) {
    auto it = Tables().Windows.find(window);
    if (it == Tables().Windows.end()) NoWindow(window);
    return it->second;
}

void CheckIndex(int index) {
    if (index != GWL_WNDPROC) throw EWindowError("Unsupported window long index " + std::to_string(index));
}

} // namespace

WNDPROC MakeObjectInstance(TWndMethod method) {
    WNDPROC proc = Tables().NextProc++;
    Tables().Procs.emplace(proc, std::move(method));
    return proc;
}

// Windows are not searched: one still set to this id raises EWindowError at its next message.
void FreeObjectInstance(WNDPROC proc) { Tables().Procs.erase(proc); }

WNDPROC GetWindowProc(HWND window) { return ProcOf(window); }

WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
    WNDPROC& current = ProcOf(window);
    WNDPROC previous = current;
    // The new id is not looked up here; an unknown one shows only when a message is sent.
    current = proc;
    return previous;
}

LRESULT CallWindowProc(WNDPROC proc, HWND /*Window: the procedure knows its own*/, UINT msg, WPARAM wParam,
                       LPARAM lParam) {
    auto it = Tables().Procs.find(proc);
    if (it == Tables().Procs.end()) throw EWindowError("Invalid window procedure " + std::to_string(proc));
    // The result starts at 0, which the sender gets back if the method sets nothing.
    TMessage message{msg, wParam, lParam, 0};
    // A copy: the procedure may release itself while it runs (an unhooking hook does).
    TWndMethod method = it->second;
    method(message);
    return message.Result;
}

LRESULT SendMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(ProcOf(window), window, msg, wParam, lParam);
}

bool IsWindow(HWND window) { return Tables().Windows.count(window) != 0; }

LONG_PTR GetWindowLongA(HWND window, int index) {
    CheckIndex(index);
    return GetWindowProc(window);
}

LONG_PTR SetWindowLongA(HWND window, int index, LONG_PTR value) {
    CheckIndex(index);
    // The value is a procedure id, and the previous id comes back, so a hook can restore it later.
    return SetWindowProc(window, value);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProc(proc, window, msg, wParam, lParam);
}

HWND AllocateWindowHandle(WNDPROC initialProc) {
    HWND window = Tables().NextWindow++;
    Tables().Windows.emplace(window, initialProc);
    return window;
}

// Only the window's entry goes; its procedure stays in Procs until FreeObjectInstance.
void ReleaseWindowHandle(HWND window) { Tables().Windows.erase(window); }

} // namespace halvix
