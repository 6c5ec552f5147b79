// A guard that installs an object in one of the layer's process-wide places (the widgetset,
// the translator) for its lifetime, then puts the previous one back. Install is the place's
// own function: it installs its argument (nullptr: none) and returns the one installed before.
#pragma once

namespace halvix {

template <class T, T* (*Install)(T*)>
class TInstallScope {
public:
    explicit TInstallScope(T& object) : FPrevious(Install(&object)) {}
    ~TInstallScope() { Install(FPrevious); }
    TInstallScope(const TInstallScope&) = delete;
    TInstallScope& operator=(const TInstallScope&) = delete;

private:
    T* FPrevious;
};

} // namespace halvix
