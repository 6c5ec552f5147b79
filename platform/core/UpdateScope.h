// TUpdateScope: holds anything with BeginUpdate/EndUpdate (a TStrings first of all) in
// update mode for the life of the scope, so that an exception thrown between the two
// cannot leave it there. A change report that EndUpdate raises on the ordinary way out
// goes on to the caller; while another exception unwinds, that one is the error that
// counts and the report's own failure is dropped (a destructor cannot raise two).
#pragma once

#include <exception>

namespace halvix {

template <class TTarget>
class TUpdateScope {
public:
    explicit TUpdateScope(TTarget& target) : FTarget(target), FUnwinding(std::uncaught_exceptions()) {
        FTarget.BeginUpdate();
    }
    ~TUpdateScope() noexcept(false) {
        if (std::uncaught_exceptions() == FUnwinding) {
            FTarget.EndUpdate();
            return;
        }
        try {
            FTarget.EndUpdate();
        } catch (...) { // the exception already unwinding is the one reported
        }
    }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TTarget& FTarget;
    int FUnwinding;
};

} // namespace halvix
