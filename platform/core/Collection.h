// TCollection and TCollectionItem: a collection owns items of one item class, each with
// its own published properties, and destroys them with itself. Items are made by Add (or
// by the description reader) through the item class's record.
#pragma once

#include <vector>

#include "platform/core/Persistent.h"

namespace halvix {

class TCollection;

class TCollectionItem : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // Joins collection (when given) at its end.
    explicit TCollectionItem(TCollection* collection);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* value);
    int Index() const;
    int ID() const { return FID; }

    // Copies the published properties of an item of the same class (or a descendant).
    void Assign(const TPersistent* source) override;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    int FID = 0;
};

class TCollection : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

    // itemClass must be TCollectionItem or a descendant that can be created.
    explicit TCollection(const TClassInfo& itemClass);
    ~TCollection() override;

    const TClassInfo& ItemClass() const { return *FItemClass; }
    TCollectionItem* Add();
    TCollectionItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the list.
    TCollectionItem* Items(int index) const;
    TCollectionItem* FindItemID(int id) const;

    // Copies another collection's items, property by property.
    void Assign(const TPersistent* source) override;

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    const TClassInfo* FItemClass;
    std::vector<TCollectionItem*> FItems;
    int FNextID = 0;
};

} // namespace halvix
