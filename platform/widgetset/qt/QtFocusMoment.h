// TQtFocusMoment: a small window of this program that takes the keyboard focus for a
// moment. A Wayland compositor without data-control (GNOME's) tells a program the current
// clipboard and primary selection only while a window of it has the focus; while a moment
// lasts, Qt's clipboard is current. The desktop decides whether the window gets the focus
// (an activation token in XDG_ACTIVATION_TOKEN, which Qt hands on as it activates the
// window, asks for it with the user's key press behind it); without the focus within the
// wait, the moment passes with nothing learnt.
#pragma once

#include <chrono>
#include <memory>

class QWindow;

namespace halvix {

class TQtFocusMoment {
public:
    // Shows the window and waits up to `wait` for the focus, unless a window of this
    // program has it already.
    explicit TQtFocusMoment(std::chrono::milliseconds wait);
    // Hides the window: the desktop gives the focus back.
    ~TQtFocusMoment();
    TQtFocusMoment(const TQtFocusMoment&) = delete;
    TQtFocusMoment& operator=(const TQtFocusMoment&) = delete;

    // Whether a window of this program has the focus now.
    bool Focused() const;

private:
    std::unique_ptr<QWindow> FWindow;
};

} // namespace halvix
