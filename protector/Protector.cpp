// TProtector's two passes over the owner form's components, and the property writer
// by name that they go through.
#include "protector/Protector.h"

#include "platform/core/PropAccess.h"
#include "platform/forms/Form.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TProtector, TComponent,
    Property("Configuration", &TProtector::Configuration, &TProtector::SetConfiguration),
    Property("AccessLevel", &TProtector::AccessLevel, &TProtector::SetAccessLevel),
    Property("Active", &TProtector::Active, &TProtector::SetActive));
// clang-format on

namespace {

// The fields of a gated component's Tag.
int VisibilityMask(int32_t tag) { return (tag >> 8) & 0xFF; }
int EnablingMask(int32_t tag) { return (tag >> 16) & 0xFF; }
int VisibilityLevel(int32_t tag) { return (tag >> 24) & 7; }
int EnablingLevel(int32_t tag) { return (tag >> 27) & 7; }

// Enables or disables a component; one without Enabled is made read-only instead.
void SetEnabling(TComponent* component, bool enabled) {
    if (!SetOrdPropByName(component, "Enabled", enabled)) SetOrdPropByName(component, "ReadOnly", !enabled);
}

} // namespace

bool SetOrdPropByName(TObject* instance, std::string_view name, int32_t value) {
    const TPropInfo* prop = GetPropInfo(instance, name);
    if (!prop) return false;
    SetOrdProp(instance, prop, value);
    return true;
}

void TProtector::SetConfiguration(int32_t value) {
    FConfiguration = value;
    ApplyConfiguration(value);
}

void TProtector::SetAccessLevel(int32_t value) {
    FAccessLevel = value;
    ApplyAccessLevel(value);
}

void TProtector::SetActive(bool value) {
    FActive = value;
    TComponentState state = ComponentState();
    if (!state.Contains(csLoading) && !state.Contains(csDesigning)) ApplyAccessLevel(FAccessLevel);
}

void TProtector::Loaded() {
    TComponent::Loaded();
    if (FActive) ApplyAccessLevel(FAccessLevel);
}

TForm* TProtector::OwnerForm() const { return As<TForm>(Owner()); }

void TProtector::ApplyAccessLevel(int32_t level) {
    TForm* form = OwnerForm();
    if (!form) return;
    // Read the count each time round: a property writer may change the form's list.
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        int32_t tag = component->Tag();
        if (int v = VisibilityLevel(tag)) SetOrdPropByName(component, "Visible", v <= level);
        if (int e = EnablingLevel(tag)) SetEnabling(component, e <= level);
    }
}

void TProtector::ApplyConfiguration(int32_t bits) {
    TForm* form = OwnerForm();
    if (!form) return;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        int32_t tag = component->Tag();
        if (int m = VisibilityMask(tag)) SetOrdPropByName(component, "Visible", (bits & m) != 0);
        if (int n = EnablingMask(tag)) SetEnabling(component, (bits & n) != 0);
    }
}

} // namespace halvix
