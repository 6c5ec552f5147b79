#include "platform/core/Collection.h"

#include <algorithm>

#include "platform/core/PropAccess.h"

namespace halvix {

HALVIX_PUBLISHED(TCollectionItem, TPersistent);
HALVIX_PUBLISHED(TCollection, TPersistent);

TCollection* OwnerAsCollection(TObject* owner) { return As<TCollection>(owner); }

TCollectionItem::TCollectionItem(TCollection* Collection) { SetCollection(Collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* Value) {
    if (Value == FCollection) return;
    if (FCollection) FCollection->RemoveItem(this);
    if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

TCollection::TCollection(const TClassInfo& ItemClass) : FItemClass(&ItemClass) {
    if (!ItemClass.InheritsFrom(TCollectionItem::StaticClassInfo()) || !ItemClass.CanCreate())
        throw EInvalidCast();
}

TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Add() {
    // The item's constructor joins it to this collection.
    TObject* item = FItemClass->CreateInstance(this);
    return As<TCollectionItem>(item);
}

TCollectionItem* TCollection::Insert(int Index) {
    if (Index < 0 || Index > Count()) throw EListError::IndexOutOfBounds(Index);
    TCollectionItem* item = Add();
    FItems.pop_back();
    FItems.insert(FItems.begin() + Index, item);
    return item;
}

void TCollection::Delete(int Index) { delete Items(Index); }

void TCollection::Clear() {
    while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError::IndexOutOfBounds(Index);
    return FItems[size_t(Index)];
}

TCollectionItem* TCollection::FindItemID(int ID) const {
    for (TCollectionItem* item : FItems)
        if (item->ID() == ID) return item;
    return nullptr;
}

void TCollection::InsertItem(TCollectionItem* Item) {
    Item->FCollection = this;
    Item->FID = FNextID++;
    FItems.push_back(Item);
}

void TCollection::RemoveItem(TCollectionItem* Item) {
    std::erase(FItems, Item);
    Item->FCollection = nullptr;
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

void TCollectionItem::Assign(const TPersistent* Source) {
    if (Source && Source->InheritsFrom(ClassInfo())) {
        CopyProperties(*Source, *this);
        return;
    }
    TPersistent::Assign(Source);
}

void TCollection::Assign(const TPersistent* Source) {
    auto* source = dynamic_cast<const TCollection*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this) return;
    Clear();
    for (TCollectionItem* item : source->FItems) {
        TCollectionItem* copy = Add();
        copy->Assign(item);
    }
}

} // namespace halvix
