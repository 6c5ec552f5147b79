// TQtClipboard: the desktop clipboard and primary selection as plain text. Reading gives
// the text as stored (the model cuts it at the first NUL), or nothing when there is no
// text; writing replaces every format the clipboard held with the text alone.
// On Wayland both go through the compositor's data-control protocol where it offers one:
// QClipboard shows a program without keyboard focus (one in the tray) a stale clipboard or
// none, and the compositor ignores its writes. Elsewhere, and where the compositor offers
// no data-control (GNOME), QClipboard does both; there a read without a focused window
// takes the focus for a moment (TQtFocusMoment), which is what tells Qt the current
// clipboard and selection. What this program's own widgets placed (a copy or a selection
// in a text box) is read from QClipboard everywhere: its owner is the GUI thread, which
// could not answer a data-control read that it waits for itself.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

namespace halvix {

class TDataControlOwner;

class TQtClipboard {
public:
    TQtClipboard();
    ~TQtClipboard();
    TQtClipboard(const TQtClipboard&) = delete;
    TQtClipboard& operator=(const TQtClipboard&) = delete;

    std::optional<std::string> Text();
    void SetText(const std::string& text);
    // The primary selection (X11's PRIMARY). On Wayland without data-control it is known
    // only while a window of this program has the focus; nothing when none gets it.
    std::optional<std::string> SelectionText();

    // How long a read waits for a moment of focus where only the focus tells the
    // clipboard; a desktop that gives none costs this much per read.
    std::chrono::milliseconds FocusWait{1000};

private:
    bool WriteThroughDataControl(const std::string& text);
    void DropOwner();

    std::unique_ptr<TDataControlOwner> FOwner;
    std::unique_ptr<QSocketNotifier> FOwnerEvents;
    bool FNoDataControl = false; // the compositor offers none; its globals do not change
};

// The type that marks the clipboard data this process placed: a data-control read must not
// wait for this process's own answer, which the GUI thread gives only once it is free.
const std::string& OwnClipboardMarker();

} // namespace halvix
