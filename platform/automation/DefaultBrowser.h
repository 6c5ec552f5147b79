// TDefaultBrowser: the browser class served by the desktop's default browser, for a
// machine without a Chromium-family browser. Navigate hands the address to xdg-open
// (an argument vector, never a shell) in a session of its own and returns at once;
// the opener is never waited for, and is reaped once it has ended. StatusBar,
// FullScreen and Visible are accepted and kept: the desktop's browser is not steered.
// Addresses are checked first (AddressRules.h): five schemes, and one argument of a
// program can hold at most 128 KiB with its terminating zero.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/AutoObject.h"
#include "platform/automation/ChildProcess.h"

namespace halvix {

// The longest address the opener can receive: the kernel's limit on one argument
// (MAX_ARG_STRLEN, 128 KiB) less the terminating zero.
constexpr size_t DefaultBrowserAddressLimit = 128 * 1024 - 1;

class TDefaultBrowser : public TAutoObject {
public:
    // 'opener' is the program given the address, xdg-open unless a test says otherwise.
    explicit TDefaultBrowser(std::string opener = "xdg-open");

private:
    void Open(const std::string& address);

    std::string FOpener;
    std::vector<std::unique_ptr<TChildProcess>> FOpeners; // started, not yet seen to end
    bool FStatusBar = false;
    bool FFullScreen = false;
    bool FVisible = false;
};

} // namespace halvix
