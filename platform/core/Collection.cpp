/*
 * Keeps an ordered list of owned items, each with a pointer back to its collection. Joining and
 * leaving pass through TCollectionItem::SetCollection, which calls InsertItem and RemoveItem so
 * that the list and the back pointer change together. An item joins from its constructor and
 * leaves from its destructor, which is why Add, Delete and Clear don't edit the list themselves.
 */
#include "platform/core/Collection.h"

#include <algorithm>

#include "platform/core/PropAccess.h"

namespace halvix {

HALVIX_PUBLISHED(TCollectionItem, TPersistent);
HALVIX_PUBLISHED(TCollection, TPersistent);

TCollection* OwnerAsCollection(TObject* owner) { return As<TCollection>(owner); }

TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

// Leaving comes before joining: RemoveItem sets FCollection to nullptr and would otherwise wipe
// out the link that InsertItem had just made. A moved item gets a new ID from the collection it
// joins.
void TCollectionItem::SetCollection(TCollection* value) {
    if (value == FCollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (value) value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

TCollection::TCollection(const TClassInfo& itemClass) : FItemClass(&itemClass) {
    if (!itemClass.InheritsFrom(TCollectionItem::StaticClassInfo()) || !itemClass.CanCreate())
        throw EInvalidCast();
}

TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Add() {
    // The item's constructor joins it to this collection.
    TObject* item = FItemClass->CreateInstance(this);
    return As<TCollectionItem>(item);
}

// Add leaves the new item N at the end, from where it is moved: with A, B and index 1 the list
// goes A, B, N, then A, B, then A, N, B. An index equal to Count() appends.
TCollectionItem* TCollection::Insert(int index) {
    if (index < 0 || index > Count()) throw EListError::IndexOutOfBounds(index);
    TCollectionItem* item = Add();
    FItems.pop_back();
    FItems.insert(FItems.begin() + index, item);
    return item;
}

void TCollection::Delete(int index) { delete Items(index); }

// The loop ends because each item's destructor takes it out of FItems. FNextID is not reset, so
// later items continue the numbering.
void TCollection::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError::IndexOutOfBounds(index);
    return FItems[size_t(index)];
}

TCollectionItem* TCollection::FindItemID(int id) const {
    for (TCollectionItem* item : FItems)
        if (item->ID() == id) return item;
    return nullptr;
}

// Since FNextID only grows, a deleted item's ID is not given out again: after 0, 1 and 2, deleting
// 1 still makes the next ID 3.
void TCollection::InsertItem(TCollectionItem* item) {
    item->FCollection = this;
    item->FID = FNextID++;
    FItems.push_back(item);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    std::erase(FItems, item);
    item->FCollection = nullptr;
}

namespace {

// Copies every writable ordinal, float, string and event property of one item to another.
void CopyProperties(const TObject& from, TObject& to) {
    for (const TPropInfo* p : GetDeclaredPropList(from.ClassInfo())) {
        const TPropInfo* target = GetPropInfo(&to, p->Name);
        if (!target || target->Kind != p->Kind || !target->IsWritable()) continue;
        switch (p->Kind) {
        case tkInteger:
        case tkEnumeration:
        case tkSet:
            SetOrdProp(&to, target, GetOrdProp(&from, p));
            break;
        case tkFloat:
            SetFloatProp(&to, target, GetFloatProp(&from, p));
            break;
        case tkString:
            SetStrProp(&to, target, GetStrProp(&from, p));
            break;
        case tkMethod:
            SetMethodProp(&to, target, GetMethodProp(&from, p));
            break;
        case tkClass:
            SetObjectProp(&to, target, GetObjectProp(&from, p));
            break;
        case tkOther:
            break;
        }
    }
}

} // namespace

void TCollectionItem::Assign(const TPersistent* source) {
    // The source must be of this item's class or a descendant of it; anything else, nullptr
    // included, is left to TPersistent::Assign.
    if (source && source->InheritsFrom(ClassInfo())) {
        CopyProperties(*source, *this);
        return;
    }
    TPersistent::Assign(source);
}

void TCollection::Assign(const TPersistent* source) {
    auto* collection = dynamic_cast<const TCollection*>(source);
    if (!collection) {
        TPersistent::Assign(source);
        return;
    }
    // Without this check, Clear would destroy the very items about to be copied.
    if (collection == this) return;
    Clear();
    for (TCollectionItem* item : collection->FItems) {
        TCollectionItem* copy = Add();
        copy->Assign(item);
    }
}

} // namespace halvix
