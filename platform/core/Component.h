// TComponent: a named object owned by another component. The owner keeps its components
// in creation order and destroys them with itself; a component destroyed first leaves its
// owner's list. Components that refer to one another ask for a free notification, so that
// a reference is dropped when its target goes. Publishes `Name` and `Tag`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Persistent.h"
#include "platform/core/Set.h"

namespace halvix {

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // The owner (may be nullptr) adds the new component at the end of its list.
    explicit TComponent(TComponent* aOwner);
    // Sends the free notifications, destroys the owned components (last first), and
    // leaves the owner's list.
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index outside 0 .. ComponentCount() - 1.
    TComponent* Components(int index) const;
    // The position in the owner's list, -1 without an owner.
    int ComponentIndex() const;
    // The owned component of that name, without regard to case; nullptr when none.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier ("'<n>' is not a valid
    // component name") or that another component of the owner holds ("A component named
    // <n> already exists"). Keeps the owner's published field of that name in step.
    virtual void SetName(const std::string& newName);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t value) { FTag = value; }

    TComponentState ComponentState() const { return FComponentState; }
    // Puts this component and, by default, everything it owns in or out of design mode.
    void SetDesigning(bool value, bool setChildren = true);

    // Sent once the form description that created this component has been read:
    // every component exists and holds its described values. Clears csLoading.
    virtual void Loaded();

    // Told when a component is inserted into or removed from this one's list, and when a
    // component that this one asked for a free notification is destroyed.
    virtual void Notification(TComponent* aComponent, TOperation operation);
    // Asks to be told (Notification, opRemove) when aComponent is destroyed; mutual.
    void FreeNotification(TComponent* aComponent);
    void RemoveFreeNotification(TComponent* aComponent);

    void InsertComponent(TComponent* aComponent);
    void RemoveComponent(TComponent* aComponent);
    // Destroys every owned component, last first. A class whose owned components need it
    // whole while they go calls this first thing in its own destructor.
    void DestroyComponents();
    // Marks the component as being destroyed (csDestroying), and its owned ones.
    void Destroying();

    // The description reader's hook: a component described inside another object learns
    // that object here (controls take it as their parent). Does nothing by default.
    virtual void SetParentComponent(TComponent* value);
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual bool HasParent() const { return false; }

private:
    friend class TDescriptionLoader;
    void SetState(TComponentStateFlag flag, bool on);
    void SetReference(bool enable);
    void ValidateRename(const std::string& newName) const;
    // Ownerless roots read from a description, whose names are kept unique.
    static std::vector<TComponent*>& LiveRoots();

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    int32_t FTag = 0;
    TComponentState FComponentState;
    bool FLiveRoot = false;
};

} // namespace halvix
