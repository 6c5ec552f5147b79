// TProtector: a non-visual component that gates the components its form owns. Each
// component's Tag carries a visibility and an enabling mask (bits 8-15, 16-23) met by
// Configuration, and a visibility and an enabling level (bits 24-26, 27-29) met by
// AccessLevel. The protector writes Visible, Enabled or ReadOnly by name through class
// information, so it knows no control class; a class without them is left alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace halvix {

class TForm;

class TProtector : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    using TComponent::TComponent;

    // Each write stores the value, then applies it at once to the owner form's components.
    int32_t Configuration() const { return FConfiguration; }
    void SetConfiguration(int32_t value);
    int32_t AccessLevel() const { return FAccessLevel; }
    void SetAccessLevel(int32_t value);
    // A write stores the flag and re-applies the stored level, unless loading or designing.
    bool Active() const { return FActive; }
    void SetActive(bool value);

    // Ends loading, then re-applies the stored level when Active, now to every component.
    void Loaded() override;

private:
    void ApplyAccessLevel(int32_t level);
    void ApplyConfiguration(int32_t bits);
    // The owner as a form; nullptr without an owner. Raises EInvalidCast for another owner.
    TForm* OwnerForm() const;

    int32_t FAccessLevel = 0;
    int32_t FConfiguration = 0;
    bool FActive = false;
};

// Writes value to the published property name of instance (found without regard to case,
// a Boolean taking 0 and 1) and returns true; returns false, writing nothing, when the
// class publishes no such property.
bool SetOrdPropByName(TObject* instance, std::string_view name, int32_t value);

} // namespace halvix
