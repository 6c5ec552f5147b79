// Fuzz target: any text given to the form description reader either loads or raises a
// halvix::Exception; it never crashes, leaks or leaves components behind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/CoreClasses.h"
#include "platform/core/DescriptionReader.h"
#include "platform/core/StringList.h"

namespace halvix {
namespace {

// The published Kind and Kinds properties repeat these names as strings in the same order, so a
// new value has to be added to both of those lists too.
enum TFuzzKind { fkOne, fkTwo, fkThree };

// The item class handed to FItems in TFuzzControl's constructor. Its one integer gives the entries
// of a collection in the fuzzed text something to set.
class TFuzzItem : public TCollectionItem {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TCollectionItem::TCollectionItem;
    int32_t Value() const { return FValue; }
    void SetValue(int32_t v) { FValue = v; }

private:
    int32_t FValue = 0;
};
HALVIX_PUBLISHED(TFuzzItem, TCollectionItem, Property("Value", &TFuzzItem::Value, &TFuzzItem::SetValue));

// Serves as the nested object behind TFuzzControl's Font, which is published without a setter, so
// text can only change the properties of the existing object, not replace it.
class TFuzzFont : public TPersistent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    std::string Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }

private:
    std::string FName;
};
HALVIX_PUBLISHED(TFuzzFont, TPersistent, Property("Name", &TFuzzFont::Name, &TFuzzFont::SetName));

// A component with a property of every kind, a nested object, a list and a collection.
class TFuzzControl : public TComponent {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    explicit TFuzzControl(TComponent* aOwner) : TComponent(aOwner), FItems(TFuzzItem::StaticClassInfo()) {}
    // Withdraws the free notification asked of the peer. Without this, a peer that outlives the
    // control would later notify a destroyed object.
    ~TFuzzControl() override { SetPeer(nullptr); }

    int32_t Number() const { return FNumber; }
    void SetNumber(int32_t v) { FNumber = v; }
    double Ratio() const { return FRatio; }
    void SetRatio(double v) { FRatio = v; }
    std::string Caption() const { return FCaption; }
    void SetCaption(const std::string& v) { FCaption = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TFuzzKind Kind() const { return FKind; }
    void SetKind(TFuzzKind v) { FKind = v; }
    TSet<TFuzzKind> Kinds() const { return FKinds; }
    void SetKinds(TSet<TFuzzKind> v) { FKinds = v; }
    // Hands out the control's own list, still owned by the control; the cast lets a const getter
    // return something the reader can fill.
    TStrings* Lines() const { return const_cast<TStringList*>(&FLines); }
    // Copies the lines into FLines and keeps no pointer to v, which stays with the caller.
    void SetLines(TStrings* v) { FLines.Assign(v); }
    TFuzzFont* Font() const { return const_cast<TFuzzFont*>(&FFont); }
    TCollection* Items() const { return const_cast<TCollection*>(&FItems); }
    TComponent* Peer() const { return FPeer; }
    // A reference asks for a free notification, so it never dangles.
    void SetPeer(TComponent* v) {
        // The old peer is released before FPeer is overwritten, as its pointer is lost afterwards.
        // Setting the same peer again withdraws the request and makes it anew, and null only
        // withdraws.
        if (FPeer) FPeer->RemoveFreeNotification(this);
        FPeer = v;
        if (FPeer) FPeer->FreeNotification(this);
    }
    // Clears FPeer directly when the peer is being removed. Going through SetPeer instead would
    // call RemoveFreeNotification on a component already on its way out.
    void Notification(TComponent* aComponent, TOperation operation) override {
        TComponent::Notification(aComponent, operation);
        if (operation == opRemove && aComponent == FPeer) FPeer = nullptr;
    }
    // Does nothing by design: it is published so that a description can name it as the handler for
    // OnClick.
    void Clicked(TObject*) {}

    TNotifyEvent OnClick;

private:
    int32_t FNumber = 0;
    double FRatio = 0;
    std::string FCaption;
    bool FVisible = true;
    TFuzzKind FKind = fkOne;
    TSet<TFuzzKind> FKinds;
    TStringList FLines;
    TFuzzFont FFont;
    TCollection FItems;
    // Not owned. It is either null or a component that has been asked for a free notification.
    TComponent* FPeer = nullptr;
};
// clang-format off
HALVIX_PUBLISHED(TFuzzControl, TComponent,
    Property("Number", &TFuzzControl::Number, &TFuzzControl::SetNumber),
    Property("Ratio", &TFuzzControl::Ratio, &TFuzzControl::SetRatio),
    Property("Caption", &TFuzzControl::Caption, &TFuzzControl::SetCaption),
    Property("Visible", &TFuzzControl::Visible, &TFuzzControl::SetVisible),
    Property("Kind", &TFuzzControl::Kind, &TFuzzControl::SetKind, {"fkOne", "fkTwo", "fkThree"}),
    Property("Kinds", &TFuzzControl::Kinds, &TFuzzControl::SetKinds, {"fkOne", "fkTwo", "fkThree"}),
    Property("Lines", &TFuzzControl::Lines, &TFuzzControl::SetLines),
    Property("Font", &TFuzzControl::Font),
    Property("Items", &TFuzzControl::Items),
    Property("Peer", &TFuzzControl::Peer, &TFuzzControl::SetPeer),
    Property("OnClick", &TFuzzControl::OnClick),
    OtherProperty("Other"),
    Method("Clicked", &TFuzzControl::Clicked));
// clang-format on

class TfrmFuzz : public TFuzzControl {
public:
    static const TClassInfo& StaticClassInfo();
    const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
    using TFuzzControl::TFuzzControl;
    // Published as a field, so a component called ctlMain in the text can be bound to it; null
    // until then. The root also inherits every property of TFuzzControl, so the same kinds of
    // value can be tried at the top level and in nested objects.
    TFuzzControl* ctlMain = nullptr;
};
HALVIX_PUBLISHED(TfrmFuzz, TFuzzControl, Field("ctlMain", &TfrmFuzz::ctlMain));

} // namespace
} // namespace halvix

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace halvix;
    // libFuzzer calls this once, before the first input, so the classes that a description may
    // name are registered a single time and shared by all runs.
    RegisterCoreClasses();
    RegisterClasses({
        &TFuzzItem::StaticClassInfo,
        &TFuzzFont::StaticClassInfo,
        &TFuzzControl::StaticClassInfo,
        &TfrmFuzz::StaticClassInfo,
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace halvix;
    // A fresh root without an owner for each input, so nothing carries over from one to the next.
    // What a successful load creates under it is freed when it goes out of scope.
    TfrmFuzz root(nullptr);
    try {
        // The view covers the fuzzer's bytes without copying them. They have no terminating zero,
        // so the size is the only limit the reader has.
        ReadComponentDescription(root, std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) { // a malformed description is an expected outcome
        // A failed load has to take back the components it had already created, even when the
        // error comes late in the text. The trap turns a leftover into a crash that the fuzzer
        // records. Exceptions of other types are not caught here and end the run as well.
        if (root.ComponentCount() != 0) __builtin_trap();
    }
    return 0;
}
