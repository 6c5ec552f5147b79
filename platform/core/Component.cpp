/*
 * Maintains the ownership tree of components and the links that cross it. InsertComponent and
 * RemoveComponent keep four things in step: the owner's list, FOwner, the owner's published field
 * of the component's name, and the owner's Notification. Free notifications are kept as a pair of
 * entries, one in each component's list, so whichever is destroyed first can reach the other. The
 * destructor undoes all these links in a fixed order.
 */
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

// The owner's Notification runs from here, before the constructors of derived classes, and the
// name is still empty. The owner's published field is therefore set later, by SetName.
TComponent::TComponent(TComponent* aOwner) {
    if (aOwner) aOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    // Each referrer drops its reference and forgets this component.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        // Both entries are gone before Notification runs, and the loop looks at the list afresh
        // each time, so a handler may itself change the free notifications.
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    // FName must still be intact here, as RemoveComponent uses it to find and clear the owner's
    // field. When the owner is doing the destroying, FOwner is already nullptr and this step is
    // skipped.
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
    // Unnamed components never match, so one owner can hold several of them without a name clash.
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::ValidateRename(const std::string& newName) const {
    if (!newName.empty() && !IsValidIdent(newName))
        throw EComponentError("'" + newName + "' is not a valid component name");
    if (FOwner) {
        // The holder may be this component itself, since the search ignores case: that lets
        // "button1" become "Button1".
        TComponent* holder = FOwner->FindComponent(newName);
        if (holder && holder != this)
            throw EComponentError("A component named " + newName + " already exists");
    }
}

// Every check that can throw comes before the first change, so a refused name leaves the component
// as it was. The reference is dropped under the old name and set under the new one, which is why
// FName changes between the two calls.
void TComponent::SetName(const std::string& newName) {
    if (newName == FName) return;
    ValidateRename(newName);
    if (FOwner && !newName.empty()) {
        // A published field of that name must be able to hold this component.
        const TFieldInfo* field = FOwner->ClassInfo().FindField(newName);
        if (field && !InheritsFrom(field->ClassType())) throw EInvalidCast();
    }
    SetReference(false);
    FName = newName;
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

void TComponent::SetDesigning(bool value, bool setChildren) {
    SetState(csDesigning, value);
    if (setChildren)
        for (TComponent* c : FComponents) c->SetDesigning(value, true);
}

void TComponent::SetState(TComponentStateFlag flag, bool on) {
    if (on)
        FComponentState.Include(flag);
    else
        FComponentState.Exclude(flag);
}

void TComponent::Loaded() { SetState(csLoading, false); }

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::FreeNotification(TComponent* aComponent) {
    if (!aComponent || aComponent == this) return;
    // Looking in one list is enough, because both lists are always changed together.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), aComponent) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(aComponent);
        aComponent->FFreeNotifies.push_back(this);
    }
}

// Ends the link in both directions, even if aComponent was the one that asked for it.
void TComponent::RemoveFreeNotification(TComponent* aComponent) {
    if (!aComponent) return;
    std::erase(FFreeNotifies, aComponent);
    std::erase(aComponent->FFreeNotifies, this);
}

void TComponent::InsertComponent(TComponent* aComponent) {
    if (!aComponent || aComponent->FOwner == this) return;
    if (aComponent->FOwner) aComponent->FOwner->RemoveComponent(aComponent);
    if (FindComponent(aComponent->FName))
        throw EComponentError("A component named " + aComponent->FName + " already exists");
    FComponents.push_back(aComponent);
    aComponent->FOwner = this;
    aComponent->SetReference(true);
    Notification(aComponent, opInsert);
}

// The reverse of InsertComponent: Notification still sees the component in place, and SetReference
// needs FOwner, so that is cleared last. The component is not destroyed.
void TComponent::RemoveComponent(TComponent* aComponent) {
    if (!aComponent || aComponent->FOwner != this) return;
    Notification(aComponent, opRemove);
    aComponent->SetReference(false);
    std::erase(FComponents, aComponent);
    aComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Detaching first means that the component's destructor finds no owner and does not remove
        // itself a second time.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::Destroying() {
    // Stops a second walk through the tree when an owned component's destructor calls this again.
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
