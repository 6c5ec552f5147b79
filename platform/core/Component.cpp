#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Conversions.h"
#include "platform/core/TextCompare.h"

namespace halvix {

// clang-format off
HALVIX_PUBLISHED(TComponent, TPersistent,
    Property("Name", &TComponent::Name, &TComponent::SetName),
    Property("Tag", &TComponent::Tag, &TComponent::SetTag));
// clang-format on

TComponent* OwnerAsComponent(TObject* owner) { return As<TComponent>(owner); }

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Each referrer drops its reference and forgets this component.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
    if (FLiveRoot) std::erase(LiveRoots(), this);
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) throw EListError::IndexOutOfBounds(index);
    return FComponents[size_t(index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
    return static_cast<int>(it - FOwner->FComponents.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::ValidateRename(const std::string& NewName) const {
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner) {
        TComponent* holder = FOwner->FindComponent(NewName);
        if (holder && holder != this)
            throw EComponentError("A component named " + NewName + " already exists");
    }
}

void TComponent::SetName(const std::string& NewName) {
    if (NewName == FName) return;
    ValidateRename(NewName);
    if (FOwner && !NewName.empty()) {
        // A published field of that name must be able to hold this component.
        const TFieldInfo* field = FOwner->ClassInfo().FindField(NewName);
        if (field && !InheritsFrom(field->ClassType())) throw EInvalidCast();
    }
    SetReference(false);
    FName = NewName;
    SetReference(true);
}

// Keeps the owner's published field of this component's name pointing at it.
void TComponent::SetReference(bool enable) {
    if (!FOwner || FName.empty()) return;
    const TFieldInfo* field = FOwner->ClassInfo().FindField(FName);
    if (!field) return;
    if (enable)
        field->Set(FOwner, this);
    else if (field->Get(FOwner) == this)
        field->Set(FOwner, nullptr);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetState(csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

void TComponent::SetState(TComponentStateFlag flag, bool on) {
    if (on)
        FComponentState.Include(flag);
    else
        FComponentState.Exclude(flag);
}

void TComponent::Loaded() { SetState(csLoading, false); }

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(AComponent);
        AComponent->FFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    std::erase(FFreeNotifies, AComponent);
    std::erase(AComponent->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner == this) return;
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    if (FindComponent(AComponent->FName))
        throw EComponentError("A component named " + AComponent->FName + " already exists");
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    AComponent->SetReference(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    if (!AComponent || AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    std::erase(FComponents, AComponent);
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    SetState(csDestroying, true);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::SetParentComponent(TComponent*) {}

std::vector<TComponent*>& TComponent::LiveRoots() {
    static std::vector<TComponent*> roots;
    return roots;
}

} // namespace halvix
